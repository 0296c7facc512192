/*
 * Checks the font's layout without a window. LayoutText turns the text into placed glyphs, and
 * each glyph names a column of a one-row, 53-cell sheet; any character not on the sheet becomes
 * the '?' glyph. SetUp sets the transform statics and the texture folder before the Factory
 * creates the font, because the sheet is loaded from that folder. TearDown clears the paths and
 * the registered objects after each test. Columns sets the text, lays it out and collects each
 * glyph's column, checking that every glyph lies in row 0.
 */
#include "game/ui/ZelFont.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/SingletonMem.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
class ZelFontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTransformStatics(1280, 720);
        // A real texture path is used, so the mesh's texture name can be checked against it
        // further down.
        gameDataPaths[GameKey::TextureFolder] = "../Resources/Textures/Game/";
        font = Factory::GetInstance()->Create<ZelFont>();
    }
    void TearDown() override
    {
        gameDataPaths.clear();
        KestrelEngine::DestroyRegistered();
    }

    // The sheet columns the text's visible characters show, in order.
    std::vector<int> Columns(const std::string& text)
    {
        font->text = text;
        std::vector<int> columns;
        // Only visible glyphs come back from LayoutText; in the layout test a space and a '>' add
        // no entry.
        for (const PlacedGlyph& glyph : font->LayoutText())
        {
            // The character is streamed as a number, so a failing byte above 127 prints readably.
            EXPECT_EQ(glyph.row, 0) << static_cast<uint32_t>(glyph.character);
            columns.push_back(glyph.column);
        }
        return columns;
    }

    TestSupport::TempResources resources;
    ZelFont* font = nullptr;
};
} // namespace

TEST_F(ZelFontTest, CharactersMapToTheirSheetColumns)
{
    struct Case
    {
        const char* text;
        std::vector<int> columns;
    };
    // Letters take columns 0 to 25 in alphabet order, digits 26 to 35 with zero last, then the
    // marks, with the apostrophe alone at 52.
    const Case cases[] = {
        {"ABZ", {0, 1, 25}},
        {"1290", {26, 27, 34, 35}}, // zero follows nine
        {"!?,.", {36, 37, 38, 39}},
        {"\":'", {40, 41, 52}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Columns(c.text), c.columns);
    }
    // Columns 0 to 41 give 42 entries, and the apostrophe at 52 makes 43.
    EXPECT_EQ(font->glyphMap.size(), 43u); // columns 42 to 51 are blank
}

// A character the font lacks is one glyph, its '?' (column 37), whatever bytes it takes.
TEST_F(ZelFontTest, ACharacterTheFontLacksShowsAsOneQuestionMark)
{
    struct Case
    {
        const char* what;
        const char* text;
        std::vector<int> columns;
    };
    // A lead byte with nothing after it gives one '?', and two continuation bytes with no lead
    // give two; lower case and ';' are simply absent from the sheet.
    const Case cases[] = {
        {"a plain line", "CAFE", {2, 0, 5, 4}},    {"an accented letter", "CAF\xC3\x89", {2, 0, 5, 37}},
        {"an emoji", "\xF0\x9F\x98\x80", {37}},    {"a stray byte", "CAF\xC3", {2, 0, 5, 37}},
        {"two stray bytes", "\x80\xBF", {37, 37}}, {"lower case and ';'", "Hi;", {7, 37, 37}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Columns(c.text), c.columns);
    }
}

TEST_F(ZelFontTest, SheetIsOneStillRowOf53AndGlyphsStep17By37)
{
    // The quad's animation is one row of 53 frames that never advances, so each glyph's cell is
    // picked by hand.
    SpriteAnim* anim = font->QuadAnimation();
    EXPECT_TRUE(anim->configured);
    EXPECT_EQ(anim->frames, 53);
    EXPECT_EQ(anim->variants, 1);
    EXPECT_FLOAT_EQ(anim->secondsPerFrame, 0.0f);
    EXPECT_EQ(font->quad->GetComponent<Mesh>()->texture->name,
              "../Resources/Textures/Game/FenwrightFont.png");

    font->textPosition = Vec3(-200.0f, 0.0f, 0.0f);
    font->text = "HI YOU>OK";
    // Glyphs step 17 along x from the text position, and the space moves on without a glyph, so
    // 'Y' lands at -200 + 3 * 17 = -149. The two lines are centred on y 0, 37 apart, at 18.5 and
    // -18.5, and the second line starts again at x -200.
    const std::vector<PlacedGlyph> placed = font->LayoutText();
    ASSERT_EQ(placed.size(), 7u);
    EXPECT_FLOAT_EQ(placed[1].x, -183.0f);
    EXPECT_FLOAT_EQ(placed[2].x, -149.0f); // after the space
    EXPECT_FLOAT_EQ(placed[0].y, 18.5f);
    EXPECT_FLOAT_EQ(placed[5].x, -200.0f);
    EXPECT_FLOAT_EQ(placed[5].y, -18.5f);

    // Drawing shows the last glyph's cell: 'K', column 10 of 53.
    font->DrawText();
    const Mesh* mesh = font->quad->GetComponent<Mesh>();
    // One cell spans u from column/53 to (column + 1)/53, and v reaches 1 because the sheet has a
    // single row.
    EXPECT_FLOAT_EQ(mesh->vertices[0].u, 10.0f / 53.0f);
    EXPECT_FLOAT_EQ(mesh->vertices[1].u, 11.0f / 53.0f);
    EXPECT_FLOAT_EQ(mesh->vertices[2].v, 1.0f);
}
