#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsTestImages.h"
#include "game/ui/ZelFont.h"
#include "support/GlTestWindow.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KestrelEngine;
using GraphicsTest::Rgba;

namespace
{
constexpr int kColumns = 53;
constexpr int kCellPixels = 4;

// Every column of the sheet is one solid colour, told apart by its red.
Rgba ColumnColour(int column)
{
    return {static_cast<uint8_t>(40 + 4 * column), static_cast<uint8_t>(250 - 4 * column),
            static_cast<uint8_t>(column % 2 == 0 ? 220 : 30), 255};
}

constexpr Rgba kBlack{0, 0, 0, 255};

// Screen quads sit at z -1.2 under the 45-degree projection, which shows 2.4 tan 22.5 = 0.9941 window
// heights: one pixel of position is about 1.006 window pixels.
const float kScale = 1.0f / (2.4f * std::tan(22.5f * 0.017453292f));

float WindowX(float x)
{
    return 640.0f + x * kScale;
}
float WindowY(float y)
{
    return 360.0f - y * kScale;
}

// Where a run of one colour should lie along a window row or column: [from, to) in window pixels.
struct Span
{
    float from;
    float to;
    Rgba colour;
};

// A measured run of same-coloured pixels that are not the background: pixels [first, end).
struct PixelRun
{
    int first;
    int end;
    Rgba colour;
};

// Glyphs drawn later cover earlier ones; neighbours of one colour read as one run.
void Append(std::vector<Span>& spans, const Span& span)
{
    if (!spans.empty() && spans.back().colour == span.colour)
    {
        spans.back().to = span.to;
        return;
    }
    spans.push_back(span);
}

// A real window with the game's font on a generated 53-cell sheet of column colours.
class ZelFontGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl.Error(), "");
        images.WritePixels("FenwrightFont.png", kColumns * kCellPixels, kCellPixels,
                           [](int x, int /*y*/) { return ColumnColour(x / kCellPixels); });
        gameDataPaths[GameKey::TextureFolder] = images.Prefix();
        Camera::GetInstance()->Update();
        font = Factory::GetInstance()->Create<ZelFont>();
    }
    void TearDown() override { gameDataPaths.clear(); }

    void Draw(const std::string& text, const Vec3& position)
    {
        font->text = text;
        font->textPosition = position;
        gl.BeginFrame();
        font->DrawText();
    }

    // The runs along window row index (alongRow) or window column index.
    std::vector<PixelRun> Runs(bool alongRow, int index) const
    {
        const std::vector<uint8_t> frame = gl.ReadFrame();
        const int count = alongRow ? gl.Width() : gl.Height();
        std::vector<PixelRun> runs;
        for (int i = 0; i < count; ++i)
        {
            const int x = alongRow ? i : index;
            const int y = alongRow ? index : i;
            const auto* p = &frame[(static_cast<size_t>(y) * gl.Width() + x) * 4];
            const Rgba colour{p[0], p[1], p[2], 255};
            if (colour == kBlack)
            {
                continue;
            }
            if (!runs.empty() && runs.back().end == i && runs.back().colour == colour)
            {
                runs.back().end = i + 1;
                continue;
            }
            runs.push_back({i, i + 1, colour});
        }
        return runs;
    }

    // Each run where its span says: the first pixel whose centre lies past the span's start, to the
    // same for its end (within the rasteriser's rounding).
    static void ExpectRuns(const std::vector<PixelRun>& runs, const std::vector<Span>& spans)
    {
        ASSERT_EQ(runs.size(), spans.size());
        for (std::size_t i = 0; i < runs.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "run " << i);
            EXPECT_EQ(runs[i].colour, spans[i].colour);
            EXPECT_NEAR(static_cast<float>(runs[i].first), spans[i].from, 0.505f);
            EXPECT_NEAR(static_cast<float>(runs[i].end), spans[i].to, 0.505f);
        }
    }

    TestSupport::GlTestWindow gl;
    GraphicsTest::ImageFolder images;
    ZelFont* font = nullptr;
};
} // namespace

TEST_F(ZelFontGl, EachGlyphShowsItsColumnSeventeenPixelsAfterThePrevious)
{
    // Letters, digits with zero after nine, the marks, the apostrophe last on the sheet, and characters
    // the font lacks (lower case, ';'), which show its '?'.
    const std::string text = "AZ190!?,.\":'a;";
    const std::vector<int> columns = {0, 25, 26, 34, 35, 36, 37, 38, 39, 40, 41, 52, 37, 37};
    const Vec3 position(-300.0f, 100.0f, 0.0f);
    Draw(text, position);

    // 22 px wide, 17 px apart: each glyph shows until the next one, which covers its last 5 px.
    std::vector<Span> spans;
    for (std::size_t i = 0; i < columns.size(); ++i)
    {
        const float centre = position.x + 17.0f * static_cast<float>(i);
        const float end = i + 1 < columns.size() ? centre + 17.0f - 11.0f : centre + 11.0f;
        Append(spans, {WindowX(centre - 11.0f), WindowX(end), ColumnColour(columns[i])});
    }
    ExpectRuns(Runs(true, static_cast<int>(WindowY(position.y))), spans);
    // One line, centred on the text position, 22 px tall.
    ExpectRuns(Runs(false, static_cast<int>(WindowX(position.x))),
               {{WindowY(position.y + 11.0f), WindowY(position.y - 11.0f), ColumnColour(0)}});
    EXPECT_EQ(font->quad->GetComponent<Transform>()->position, position);
}

TEST_F(ZelFontGl, LinesAreCentredOnThePositionThirtySevenPixelsApart)
{
    struct Line
    {
        float offset; // of the line's centre from the text position
        int column;
    };
    struct Case
    {
        const char* text;
        std::vector<Line> lines; // the lines that show a glyph
    };
    const Case cases[] = {
        {"A>B", {{18.5f, 0}, {-18.5f, 1}}},
        {"A>B>'", {{37.0f, 0}, {0.0f, 1}, {-37.0f, 52}}},
        {"A>", {{18.5f, 0}}}, // the empty last line still counts in the centring
        {">>Z", {{-37.0f, 25}}},
        {"", {}},
    };
    const Vec3 position(-100.0f, 50.0f, 0.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Draw(c.text, position);
        std::vector<Span> spans;
        for (const Line& line : c.lines)
        {
            const float centre = position.y + line.offset;
            spans.push_back({WindowY(centre + 11.0f), WindowY(centre - 11.0f), ColumnColour(line.column)});
        }
        ExpectRuns(Runs(false, static_cast<int>(WindowX(position.x))), spans);
        // Every line starts at the text position's x: nothing one glyph further right.
        EXPECT_TRUE(Runs(false, static_cast<int>(WindowX(position.x + 17.0f))).empty());
        EXPECT_EQ(font->quad->GetComponent<Transform>()->position, position);
    }
}

// A letter the font lacks, however many bytes it takes, draws exactly what a '?' in its place draws.
TEST_F(ZelFontGl, ALetterTheFontLacksDrawsAsOneQuestionMark)
{
    const struct
    {
        const char* text;
        const char* drawnAs;
    } cases[] = {
        {"CAF\xC3\x89", "CAF?"},
        {"\xF0\x9F\x98\x80 HI", "? HI"},
        {"CAF\xC3>\x80\xBF", "CAF?>??"},
    };
    const Vec3 position(-300.0f, 100.0f, 0.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.drawnAs);
        Draw(c.drawnAs, position);
        const std::vector<uint8_t> expected = gl.ReadFrame();
        Draw(c.text, position);
        EXPECT_TRUE(gl.ReadFrame() == expected);
    }
    // The mark is drawn at all: the '?' column shows where the fourth glyph is.
    Draw("CAF\xC3\x89", position);
    const std::vector<PixelRun> runs = Runs(true, static_cast<int>(WindowY(position.y)));
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs.back().colour, ColumnColour(37));
}
