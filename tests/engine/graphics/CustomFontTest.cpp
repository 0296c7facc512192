/*
 * Checks how a font built on a tiny two-by-two sprite sheet turns a UTF-8 string into placed
 * glyphs and draws them through one shared quad. TestFont supplies the sheet and a three-letter
 * glyph map, and the fixture makes it through the factory after setting the texture folder. Each
 * test then sets the text and textPosition and reads LayoutText, Lacking or the quad's mesh after
 * DrawText. With a glyph scale of 22 and spacing of (-5, 15), glyphs advance 17 to the right and
 * lines sit 37 apart, centred vertically on the text position.
 */
#include "engine/graphics/CustomFont.h"
#include "../core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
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
// A four-cell sheet, two columns by two rows: 'A' top left, 'B' top right, 'C' bottom left.
class TestFont : public CustomFont
{
public:
    // The second vector is the quad's scale and the third is added to it for spacing: 22 - 5 gives
    // the 17-unit advance and 22 + 15 the 37-unit line gap that the layout tables expect.
    TestFont() : CustomFont("test_font.png", Vec3(22.0f, 22.0f, 0.0f), Vec3(-5.0f, 15.0f, 0.0f))
    {
        // The qualified calls run these overrides once the TestFont part exists; a virtual call
        // made while the base part is being constructed would not reach them.
        TestFont::SetupSheet();
        TestFont::BuildGlyphMap();
    }
    void SetupSheet() override { QuadAnimation()->SetAnimation(2, 2, 0.0f, false, 1, -1); }
    // Each entry is column then row, with row 1 the top row of the sheet.
    void BuildGlyphMap() override { glyphMap = {{'A', {0, 1}}, {'B', {1, 1}}, {'C', {0, 0}}}; }
};

// One expected glyph: the character, where it lands and the sheet cell it shows.
struct Placed
{
    char32_t character;
    float x, y;
    int column, row;
};

struct LayoutCase
{
    const char* text;
    std::vector<Placed> glyphs; // relative to a text position of (100, 50)
};

class CustomFontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTransformStatics(1280, 720);
        // Mesh texture names are this folder plus the font's file name, which the quad test
        // compares whole.
        gameDataPaths[GameKey::TextureFolder] = "../Resources/Textures/Game/";
        font = Factory::GetInstance()->Create<TestFont>();
    }
    // Clearing the paths keeps the folder from carrying over into later tests that read the same
    // global map.
    void TearDown() override { gameDataPaths.clear(); }

    // Lays out each case's text and compares every placed glyph with the table's.
    template <std::size_t N>
    void ExpectLayouts(const LayoutCase (&cases)[N]) const
    {
        // ASSERT_EQ leaves the whole helper on a count mismatch, so cases after a failing one go
        // unchecked; SCOPED_TRACE names the text in any failure.
        for (const LayoutCase& c : cases)
        {
            SCOPED_TRACE(c.text);
            font->text = c.text;
            const std::vector<PlacedGlyph> placed = font->LayoutText();
            ASSERT_EQ(placed.size(), c.glyphs.size());
            for (std::size_t i = 0; i < placed.size(); ++i)
            {
                EXPECT_EQ(placed[i].character, c.glyphs[i].character);
                EXPECT_FLOAT_EQ(placed[i].x, c.glyphs[i].x);
                EXPECT_FLOAT_EQ(placed[i].y, c.glyphs[i].y);
                EXPECT_EQ(placed[i].column, c.glyphs[i].column);
                EXPECT_EQ(placed[i].row, c.glyphs[i].row);
            }
        }
    }

    TestSupport::TempResources resources;
    CoreTest::SingletonSweep sweep;
    TestFont* font = nullptr;
};

} // namespace

TEST_F(CustomFontTest, LinesAreCentredOnTheTextPositionAndRunRight)
{
    // "A>B" gives y values of 50 + 18.5 and 50 - 18.5. "AB>>C" has three lines with the empty
    // middle one at 50, so the other two sit 37 above and below it.
    const LayoutCase cases[] = {
        {"", {}},
        {"A", {{'A', 100.0f, 50.0f, 0, 1}}},
        {"AB", {{'A', 100.0f, 50.0f, 0, 1}, {'B', 117.0f, 50.0f, 1, 1}}},
        {"A C", {{'A', 100.0f, 50.0f, 0, 1}, {'C', 134.0f, 50.0f, 0, 0}}}, // a space only advances
        {"A>B", {{'A', 100.0f, 68.5f, 0, 1}, {'B', 100.0f, 31.5f, 1, 1}}}, // two lines, 37 apart
        {"A>", {{'A', 100.0f, 68.5f, 0, 1}}},                              // a trailing '>' is a line
        {"AB>>C", {{'A', 100.0f, 87.0f, 0, 1}, {'B', 117.0f, 87.0f, 1, 1}, {'C', 100.0f, 13.0f, 0, 0}}},
        {"a?", {{'a', 100.0f, 50.0f, 0, 0}, {'?', 117.0f, 50.0f, 0, 0}}}, // no glyph, no mark: (0, 0)
    };
    font->textPosition = Vec3(100.0f, 50.0f, 0.0f);
    ExpectLayouts(cases);
}

// A letter the font lacks, however many bytes it takes, is one character: one cell, one advance, the mark.
TEST_F(CustomFontTest, ALackedLetterOrStrayByteTakesOneCellAndShowsTheMark)
{
    // Stray bytes count as one character each, so the two before the space take two cells, the
    // space a third advance, and 'C' lands at 100 + 3 x 17 = 151.
    const LayoutCase cases[] = {
        {"AB", {{'A', 100.0f, 50.0f, 0, 1}, {'B', 117.0f, 50.0f, 1, 1}}}, // a plain line is unchanged
        {"C\xC3\x89"
         "A",
         {{'C', 100.0f, 50.0f, 0, 0}, {0xC9, 117.0f, 50.0f, 1, 1}, {'A', 134.0f, 50.0f, 0, 1}}},
        {"\xF0\x9F\x98\x80", {{0x1F600, 100.0f, 50.0f, 1, 1}}},
        {"A\xC3", {{'A', 100.0f, 50.0f, 0, 1}, {kStrayByte, 117.0f, 50.0f, 1, 1}}},
        {"\xE2\x82 C",
         {{kStrayByte, 100.0f, 50.0f, 1, 1}, {kStrayByte, 117.0f, 50.0f, 1, 1}, {'C', 151.0f, 50.0f, 0, 0}}},
        {"x>\xC3\x89", {{'x', 100.0f, 68.5f, 1, 1}, {0xC9, 100.0f, 31.5f, 1, 1}}},
    };
    font->textPosition = Vec3(100.0f, 50.0f, 0.0f);
    // With a mark set, lacked characters show the mark's cell (1, 1) instead of the (0, 0) cell
    // seen in the first table.
    font->replacementMark = U'B';
    ExpectLayouts(cases);
}

// The owner of a text names what the font lacks, once; drawing it frame after frame says nothing.
TEST_F(CustomFontTest, LackedCharactersAreListedAndDrawingThemLogsNothing)
{
    const std::string text = "A\xC3\x89 B>\xF0\x9F\x98\x80\xC3\x89\xC3x";
    std::vector<std::string> lacking;
    for (const Utf8Character& character : font->Lacking(text))
    {
        lacking.emplace_back(character.bytes);
    }
    // Lacked characters come back in order of appearance with duplicates kept; a lone lead byte
    // and the 'x' after it are separate entries, and the space and '>' are never listed.
    EXPECT_EQ(lacking, (std::vector<std::string>{"\xC3\x89", "\xF0\x9F\x98\x80", "\xC3\x89", "\xC3", "x"}));
    EXPECT_TRUE(font->Lacking("AB C>>").empty());

    CoreTest::LogCapture log;
    font->text = text;
    // Three frames of layout and drawing show that lacked glyphs are not reported per frame and
    // that lookups add no entries to glyphMap.
    for (int frame = 0; frame < 3; ++frame)
    {
        font->LayoutText();
        font->DrawText();
    }
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(font->glyphMap.size(), 3u);
}

TEST_F(CustomFontTest, QuadIsAHiddenScreenGlyph)
{
    GameObject* quad = font->quad;
    EXPECT_TRUE(quad->hidden);
    EXPECT_EQ(quad->GetComponent<Mesh>()->texture->name, "../Resources/Textures/Game/test_font.png");
    const Transform* transform = quad->GetComponent<Transform>();
    EXPECT_EQ(transform->scale, Vec3(22.0f, 22.0f, 0.0f));
    EXPECT_FLOAT_EQ(transform->position.z, -1.2f);
    SpriteAnim* anim = font->QuadAnimation();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->linkedMesh, quad->GetComponent<Mesh>());
}

TEST_F(CustomFontTest, DrawingLeavesTheLastGlyphsCellAndTheQuadAtTheTextPosition)
{
    font->textPosition = Vec3(-40.0f, 12.0f, 0.0f);
    font->text = "";
    font->DrawText();
    EXPECT_EQ(font->quad->GetComponent<Transform>()->position, font->textPosition);

    font->text = "AB>C B";
    Mesh* mesh = font->quad->GetComponent<Mesh>();
    // Marking the mesh as uploaded beforehand shows that DrawText clears the flag once it rewrites
    // the texture coordinates.
    mesh->uploaded = true;
    font->DrawText();
    SpriteAnim* anim = font->QuadAnimation();
    EXPECT_EQ(anim->currentFrame, 1); // 'B' is drawn last
    EXPECT_EQ(anim->currentVariant, 1);
    EXPECT_FALSE(mesh->uploaded);
    // Cell (1, 1) of the 2 x 2 sheet: the top right quarter.
    EXPECT_FLOAT_EQ(mesh->vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(mesh->vertices[0].v, 0.5f);
    EXPECT_FLOAT_EQ(mesh->vertices[3].u, 1.0f);
    EXPECT_FLOAT_EQ(mesh->vertices[3].v, 1.0f);
    // Its matrix was rebuilt at the last glyph's place: x = -40 + 2 x 17, y = 12 - 18.5.
    const Mat4& model = mesh->modelMatrix;
    // The expected matrix comes from a fresh Transform at the last glyph's place, with the quad's
    // z and scale, so the comparison follows whatever Transform::Update builds.
    const Mat4 expected = []
    {
        Transform placed;
        placed.position = Vec3(-6.0f, -6.5f, -1.2f);
        placed.scale = Vec3(22.0f, 22.0f, 0.0f);
        placed.Update();
        return placed.model;
    }();
    EXPECT_EQ(model, expected);
    // The quad's own position goes back to the text position after the mesh matrix is taken from
    // the last glyph.
    EXPECT_EQ(font->quad->GetComponent<Transform>()->position, font->textPosition);
}
