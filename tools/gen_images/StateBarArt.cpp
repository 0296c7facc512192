// The matter-state bar in the upper left corner: the three form badges ("UI_MatterState_Solid.png" 4 x 4,
// "UI_MatterState_Liquid.png" and "UI_MatterState_Gas.png" 4 x 5, cells of 128 x 128, looping), the key
// plates "UI_StateButton_A2.png", "_S2" and "_D2" (150 x 60), the gas gauge ring
// "UI_MatterState_CoolDown2.png" (9 x 9 cells: the top-left cell is full, the bottom-right one empty, in
// reading order) and the ring's frame "UI_MatterState_Frame.png".
#include "tools/gen_images/CharacterArt.h"
#include "tools/gen_images/Generators.h"
#include "tools/gen_images/Shapes.h"
#include "tools/gen_images/SpriteSheet.h"

#include <cmath>
#include <string>
#include <vector>

namespace GenImages
{
namespace
{
constexpr float pi = 3.14159265f;
constexpr int cell = 128;
constexpr float mid = cell * 0.5f;
constexpr float badgeRadius = 42.0f;
constexpr float ringInner = 47.0f;
constexpr float ringOuter = 58.0f;
namespace P = CharacterPalette;

const Box wholeCell{0, 0, static_cast<float>(cell), static_cast<float>(cell)};

// Two eyes that blink on the given phase, centred on (cx, cy).
void Eyes(Canvas& c, float cx, float cy, float t)
{
    const float blink = std::fabs(std::sin(2 * pi * t)) > 0.97f ? 0.25f : 1.0f;
    for (float side : {-1.0f, 1.0f})
    {
        const float ex = cx + side * 9.0f;
        c.FillShape(
            wholeCell,
            [&](float x, float y) { return RoundBoxDistance(x, y, ex, cy, 4.5f, 6.5f * blink, 4); },
            P::eyeWhite);
        c.FillShape(
            wholeCell,
            [&](float x, float y) { return CircleDistance(x, y, ex + 1.5f, cy + 1, 2.6f * blink); },
            P::pupil);
    }
}

// The round dark badge every form icon sits on.
void Badge(Canvas& c)
{
    c.FillShape(
        wholeCell, [](float x, float y) { return CircleDistance(x, y, mid, mid, badgeRadius + 2); },
        P::outline);
    c.FillShape(
        wholeCell, [](float x, float y) { return CircleDistance(x, y, mid, mid, badgeRadius); },
        Palette::deepTeal);
}

// An ice cube that bobs and catches a travelling glint.
Canvas SolidCell(float t)
{
    Canvas c(cell, cell);
    Badge(c);
    const float bob = 2.0f * std::sin(2 * pi * t);
    const float cy = mid + bob;
    c.FillShape(
        wholeCell, [&](float x, float y) { return RoundBoxDistance(x, y, mid, cy, 25, 23, 7); }, P::outline);
    c.FillShape(
        wholeCell, [&](float x, float y) { return RoundBoxDistance(x, y, mid, cy, 22, 20, 6); }, P::ice);
    c.FillShape(
        wholeCell, [&](float x, float y) { return RoundBoxDistance(x, y, mid - 5, cy - 6, 13, 9, 4); },
        P::iceLight);
    const float glint = mid - 20 + 40 * t;
    c.FillShape(
        wholeCell,
        [&](float x, float y) {
            return SegmentDistance(x, y, {glint, cy - 14}, {glint + 6, cy - 8}, 1.6f);
        },
        WithAlpha(P::frost, 0.9f));
    Eyes(c, mid, cy + 4, t);
    return c;
}

// A water drop that wobbles.
Canvas LiquidCell(float t)
{
    Canvas c(cell, cell);
    Badge(c);
    const float squash = 1.0f + 0.06f * std::sin(2 * pi * t);
    std::vector<Point> drop;
    for (int k = 0; k <= 48; ++k)
    {
        const float a = -pi / 2 + 2 * pi * k / 48;
        const float r = 20.0f;
        // The top of the circle is drawn out into a point.
        const float pull = std::max(0.0f, -std::sin(a));
        drop.push_back({mid + std::cos(a) * r * squash * (1 - 0.8f * pull * pull),
                        mid + 8 + std::sin(a) * r / squash - pull * pull * pull * 18});
    }
    c.FillShape(
        wholeCell, [&](float x, float y) { return PolygonDistance(x, y, drop) - 2.5f; }, P::outline);
    c.FillShape(
        wholeCell, [&](float x, float y) { return PolygonDistance(x, y, drop); }, P::water);
    c.FillShape(
        wholeCell, [&](float x, float y) { return CircleDistance(x, y, mid - 8, mid + 2, 4); },
        WithAlpha(P::frost, 0.8f));
    Eyes(c, mid, mid + 12, t);
    return c;
}

// A steam cloud whose puffs breathe in turn.
Canvas GasCell(float t)
{
    Canvas c(cell, cell);
    Badge(c);
    const Point puffs[] = {{mid - 14, mid + 4}, {mid, mid - 6}, {mid + 14, mid + 4}, {mid, mid + 10}};
    for (float grow : {2.5f, 0.0f})
    {
        for (int k = 0; k < 4; ++k)
        {
            const float r = 13.0f + 2.0f * std::sin(2 * pi * (t + k * 0.25f)) + grow;
            c.FillShape(
                wholeCell, [&](float x, float y) { return CircleDistance(x, y, puffs[k].x, puffs[k].y, r); },
                grow > 0 ? P::outline : P::steam);
        }
    }
    Eyes(c, mid, mid + 4, t);
    return c;
}

template <class Draw> void SaveBadgeSheet(ImageWriter& out, const char* file, int rows, int played, Draw draw)
{
    std::vector<Canvas> cells;
    for (int i = 0; i < 4 * rows; ++i)
    {
        cells.push_back(draw(static_cast<float>(i % played) / static_cast<float>(played)));
    }
    out.Save(AssembleSheet(cells, 4, rows), std::string(gameTextures) + file, "4 x " + std::to_string(rows));
}

// A plate with the key's letter on a cap and the form's name beside it.
void MakeKey(ImageWriter& out, const Fonts& fonts, const char* file, const char* letter, const char* form)
{
    Canvas c(150, 60);
    const Box all{0, 0, 150, 60};
    c.FillShape(
        all, [](float x, float y) { return RoundBoxDistance(x, y, 75, 30, 72, 27, 12); },
        WithAlpha(Palette::ink, 0.85f));
    c.FillShape(
        all, [](float x, float y) { return RoundBoxDistance(x, y, 30, 31, 20, 20, 6); }, P::outline);
    c.FillShape(
        all, [](float x, float y) { return RoundBoxDistance(x, y, 30, 29, 18, 18, 5); }, Hex(0xE9F3F6));
    const Canvas cap = fonts.bold.RenderLine(letter, 26);
    c.Draw(cap, static_cast<int>(std::lround(30 - cap.Width() * 0.5f)),
           static_cast<int>(std::lround(29 + fonts.bold.CapHeight(26) * 0.5f - fonts.bold.Ascent(26))),
           P::outline);
    const Canvas name = fonts.bold.RenderLine(form, 17, 0.5f);
    c.Draw(name, static_cast<int>(std::lround(100 - name.Width() * 0.5f)),
           static_cast<int>(std::lround(30 + fonts.bold.CapHeight(17) * 0.5f - fonts.bold.Ascent(17))),
           Palette::foam);
    out.Save(c, std::string(gameTextures) + file);
}

// Distance to the ring's band between the two radii.
float RingDistance(float x, float y)
{
    const float r = std::hypot(x - mid, y - mid);
    return std::max(ringInner - r, r - ringOuter);
}

// The clockwise angle from twelve o'clock, 0..1.
float TurnOf(float x, float y)
{
    const float a = std::atan2(x - mid, -(y - mid));
    return (a < 0 ? a + 2 * pi : a) / (2 * pi);
}

// The ring filled clockwise from the top up to fill (0..1).
Canvas GaugeCell(float fill)
{
    Canvas c(cell, cell);
    c.FillShape(wholeCell, RingDistance, WithAlpha(Palette::ink, 0.6f));
    const Rgba full = Mix(Palette::warm, P::steam, fill);
    c.PaintArea(wholeCell,
                [&](float x, float y)
                {
                    const float cover = std::min(1.0f, std::max(0.0f, 0.5f - RingDistance(x, y)));
                    const bool lit = fill >= 1.0f || TurnOf(x, y) < fill;
                    return lit ? WithAlpha(full, cover) : Rgba{};
                });
    return c;
}

void MakeGauge(ImageWriter& out)
{
    constexpr int side = 9;
    constexpr int last = side * side - 1;
    std::vector<Canvas> cells;
    for (int i = 0; i < side * side; ++i)
    {
        // Reading order runs from full to empty: the game shows cell b at row 8 - b / 9, column 8 - b % 9.
        cells.push_back(GaugeCell(static_cast<float>(last - i) / last));
    }
    out.Save(AssembleSheet(cells, side, side), std::string(gameTextures) + "UI_MatterState_CoolDown2.png",
             "9 x 9");

    Canvas frame(cell, cell);
    for (float radius : {ringInner, ringOuter})
    {
        frame.FillShape(
            wholeCell,
            [&](float x, float y) { return std::fabs(CircleDistance(x, y, mid, mid, radius)) - 1.2f; },
            P::outline);
    }
    for (int k = 0; k < 12; ++k)
    {
        const float a = 2 * pi * k / 12;
        const Point from{mid + std::sin(a) * ringOuter, mid - std::cos(a) * ringOuter};
        const Point to{mid + std::sin(a) * (ringOuter + 4), mid - std::cos(a) * (ringOuter + 4)};
        frame.FillShape(
            wholeCell, [&](float x, float y) { return SegmentDistance(x, y, from, to, 1.0f); },
            Palette::foam);
    }
    out.Save(frame, std::string(gameTextures) + "UI_MatterState_Frame.png");
}
} // namespace

void MakeStateBar(ImageWriter& out, const Fonts& fonts)
{
    SaveBadgeSheet(out, "UI_MatterState_Solid.png", 4, 16, SolidCell);
    SaveBadgeSheet(out, "UI_MatterState_Liquid.png", 5, 20, LiquidCell);
    // The bottom row plays three frames: 19 cells in the loop.
    SaveBadgeSheet(out, "UI_MatterState_Gas.png", 5, 19, GasCell);
    MakeKey(out, fonts, "UI_StateButton_A2.png", "A", "SOLID");
    MakeKey(out, fonts, "UI_StateButton_S2.png", "S", "LIQUID");
    MakeKey(out, fonts, "UI_StateButton_D2.png", "D", "GAS");
    MakeGauge(out);
}
} // namespace GenImages
