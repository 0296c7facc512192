#pragma once
#include "engine/core/IObject.h"
#include "engine/core/Utf8.h"
#include "engine/math/Vec3.h"
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KestrelEngine
{
class GameObject;
class SpriteAnim;

// Where one visible character of a text goes and which sheet cell it shows.
struct PlacedGlyph
{
    char32_t character = 0;
    float x = 0.0f;
    float y = 0.0f;
    int column = 0;
    int row = 0;
};

// Draws a UTF-8 text with a fixed-cell bitmap font: one screen-space quad, moved and re-celled for each
// character. '>' starts a new line; the block is centred vertically on the text position and every
// line starts at its x. A character the font has no glyph for (a stray byte too) takes one cell and
// shows the replacement mark. A derived font configures the sheet and fills the glyph map.
class CustomFont : public IObject
{
public:
    // textureFile is relative to the game texture folder; glyphSize x, y are the quad's pixel size,
    // spacing x the extra advance after each character and spacing y the gap between lines.
    CustomFont(const std::string& textureFile, const Vec3& glyphSize, const Vec3& spacing);
    CustomFont(const CustomFont&) = delete;
    CustomFont& operator=(const CustomFont&) = delete;

    virtual void SetupSheet() {}
    virtual void BuildGlyphMap() {}

    // Draws the text at the text position. Needs the GL context, inside the interface drawing.
    void DrawText();
    // The characters DrawText draws, in order, with their quad centres and cells.
    std::vector<PlacedGlyph> LayoutText();
    // The cell of a character; one the font lacks shows the mark's cell, or cell (0, 0) without a mark.
    // Quiet: whoever owns the text names what it lacks once (see Lacking), not each frame.
    std::pair<int, int> GlyphCell(char32_t character) const;
    // The characters of text that show as the mark, in order, repeats included.
    std::vector<Utf8Character> Lacking(std::string_view text) const;

    SpriteAnim* QuadAnimation() const;

    Vec3 spacing;
    Vec3 glyphSize;
    // Belongs to the entity manager; hidden, so only DrawText draws it.
    GameObject* quad = nullptr;
    std::map<char32_t, std::pair<int, int>> glyphMap;
    // Drawn for a character the glyph map lacks: a glyph of the font's own, so it reads as a mark.
    char32_t replacementMark = U'?';
    Vec3 textPosition;
    std::string text;
};
} // namespace KestrelEngine
