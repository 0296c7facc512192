/*
 * Draws text with one textured quad that is moved, given a cell of the font texture and drawn once
 * per glyph. LayoutText decodes the UTF-8 text, breaks lines at '>', leaves spaces blank and
 * centres the block vertically on textPosition. DrawText walks that layout.
 */
#include "engine/graphics/CustomFont.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include <algorithm>

namespace KestrelEngine
{
namespace
{
constexpr float kScreenDepth = -1.2f;
}

CustomFont::CustomFont(const std::string& textureFile, const Vec3& size, const Vec3& gaps)
    : spacing(gaps), glyphSize(size)
{
    // One quad is reused for every glyph.
    quad = Factory::GetInstance()->CreateWithShader(EnginePath(EngineKey::ScreenVertexShader));
    quad->hidden = true;
    Mesh* mesh = quad->GetComponent<Mesh>();
    mesh->BuildQuad();
    mesh->SetTexture(GamePath(GameKey::TextureFolder) + textureFile, kGlNearest);
    SpriteAnim* anim = quad->AddComponent<SpriteAnim>();
    anim->linkedMesh = mesh;
    Transform* transform = quad->GetComponent<Transform>();
    transform->scale = glyphSize;
    transform->position.z = kScreenDepth;
    quad->RefreshTransform();
}

SpriteAnim* CustomFont::QuadAnimation() const
{
    return quad->GetComponent<SpriteAnim>();
}

std::pair<int, int> CustomFont::GlyphCell(char32_t character) const
{
    auto found = glyphMap.find(character);
    if (found == glyphMap.end())
    {
        // An unmapped character, stray bytes included, falls back to the replacement mark. If that
        // is unmapped too, the cell is (0, 0).
        found = glyphMap.find(replacementMark);
    }
    return found != glyphMap.end() ? found->second : std::pair<int, int>{0, 0};
}

std::vector<Utf8Character> CustomFont::Lacking(std::string_view text) const
{
    std::vector<Utf8Character> lacking;
    for (std::size_t at = 0; at < text.size();)
    {
        const Utf8Character character = Utf8At(text, at);
        at += character.bytes.size();
        // '>' and ' ' are layout rather than glyphs, so they are never reported.
        if (character.code != '>' && character.code != ' ' && !glyphMap.contains(character.code))
        {
            lacking.push_back(character);
        }
    }
    return lacking;
}

std::vector<PlacedGlyph> CustomFont::LayoutText()
{
    const float lineCount = static_cast<float>(std::count(text.begin(), text.end(), '>'));
    const float lineStep = glyphSize.y + spacing.y;
    const float advance = glyphSize.x + spacing.x;
    float x = textPosition.x;
    // Example: two '>' make three lines. With glyph height 16 and gap 4 the block is 56 tall, so
    // the first line's centre sits 28 - 8 = 20 above textPosition.y, then come 0 and -20.
    float y = ((lineCount + 1.0f) * glyphSize.y + lineCount * spacing.y) * 0.5f + textPosition.y -
              glyphSize.y * 0.5f;

    std::vector<PlacedGlyph> placed;
    for (std::size_t at = 0; at < text.size();)
    {
        const Utf8Character decoded = Utf8At(text, at);
        const char32_t character = decoded.code;
        at += decoded.bytes.size();
        if (character == '>')
        {
            y -= lineStep;
            x = textPosition.x;
            continue;
        }
        if (character != ' ')
        {
            const auto [column, row] = GlyphCell(character);
            placed.push_back({character, x, y, column, row});
        }
        // Spaces and mapped or unmapped glyphs all advance x by the same step.
        x += advance;
    }
    return placed;
}

void CustomFont::DrawText()
{
    Transform* transform = quad->GetComponent<Transform>();
    Mesh* mesh = quad->GetComponent<Mesh>();
    SpriteAnim* anim = QuadAnimation();
    for (const PlacedGlyph& glyph : LayoutText())
    {
        transform->position = Vec3(glyph.x, glyph.y, kScreenDepth);
        quad->RefreshTransform();
        anim->currentFrame = glyph.column;
        anim->currentVariant = glyph.row;
        // The uploaded flag is cleared for each glyph before the animation sets its cell.
        mesh->uploaded = false;
        anim->Update();
        // Entity's own Draw is called directly, once per placed glyph.
        quad->Entity::Draw();
    }
    // After the last glyph, the quad goes back to textPosition.
    transform->position = textPosition;
}
} // namespace KestrelEngine
