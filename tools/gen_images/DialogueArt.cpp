// The dialogue box: "UI_Textbox01.png" (1200 x 300: a dark console panel with a recess on the left for
// the portrait and a speaker grille), "UI_NpcPortrait_Scientist.png" (200 x 300: the scientist in a lab
// coat, on a monitor with scan lines, as the experiment sees it over the lab speakers) and
// "UI_Button_Enter.png" (2 x 1 cells of 140 x 40: the Enter key up and pressed).
#include "tools/gen_images/CharacterArt.h"
#include "tools/gen_images/Generators.h"
#include "tools/gen_images/Shapes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace GenImages
{
namespace
{
constexpr float pi = 3.14159265f;

void MakeTextbox(ImageWriter& out)
{
    const float w = 1200, h = 300;
    Canvas c(static_cast<int>(w), static_cast<int>(h));
    const Box all{0, 0, w, h};
    // Panel: rim, then a body that darkens towards the bottom.
    c.FillShape(
        all, [&](float x, float y) { return RoundBoxDistance(x, y, w / 2, h / 2, w / 2 - 6, h / 2 - 6, 26); },
        Palette::ink);
    c.FillShape(
        all,
        [&](float x, float y) { return RoundBoxDistance(x, y, w / 2, h / 2, w / 2 - 10, h / 2 - 10, 22); },
        Palette::seaGlass);
    c.PaintArea(all,
                [&](float x, float y)
                {
                    const float inside = RoundBoxDistance(x, y, w / 2, h / 2, w / 2 - 16, h / 2 - 16, 18);
                    if (inside > 0.5f)
                        return Rgba{};
                    Rgba body = Mix(Palette::deepTeal, Palette::navy, y / h);
                    return WithAlpha(body, 0.94f * std::min(1.0f, 0.5f - inside));
                });
    // A soft highlight along the top edge of the glass.
    c.FillShape(
        all, [&](float x, float y) { return RoundBoxDistance(x, y, 700, 30, 390, 5, 5); },
        WithAlpha(Palette::foam, 0.12f));
    // Recess for the portrait (the portrait covers x 55..255 of the panel).
    c.FillShape(
        all, [&](float x, float y) { return RoundBoxDistance(x, y, 155, h / 2, 108, h / 2 - 24, 14); },
        Palette::ink);
    c.FillShape(
        all, [&](float x, float y) { return RoundBoxDistance(x, y, 155, h / 2, 104, h / 2 - 28, 12); },
        Hex(0x081219));
    // Speaker grille in the top right corner: rows of small holes.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 9; ++col)
        {
            const float cx = 1020 + col * 14 + (row % 2) * 7, cy = 42 + row * 12;
            c.FillShape(
                all, [&](float x, float y) { return CircleDistance(x, y, cx, cy, 3.2f); },
                WithAlpha(Palette::ink, 0.85f));
        }
    // A thin rule under the grille and a status lamp.
    c.FillShape(
        all,
        [&](float x, float y) {
            return SegmentDistance(x, y, {300, 76}, {1000, 76}, 1.2f);
        },
        WithAlpha(Palette::seaGlass, 0.35f));
    c.FillShape(
        all, [&](float x, float y) { return CircleDistance(x, y, 300, 42, 7); }, Palette::ink);
    c.FillShape(
        all, [&](float x, float y) { return CircleDistance(x, y, 300, 42, 5); }, Palette::warm);
    out.Save(c, std::string(gameTextures) + "UI_Textbox01.png");
}

// The scientist: greying hair, round glasses, a white lab coat over a shirt and tie, a pen in the pocket.
void DrawScientist(Canvas& c, const Box& all, float cx)
{
    const Rgba ink = Palette::ink, skin = Hex(0xE8B58A), skinShade = Hex(0xC98E66);
    const Rgba hair = Hex(0xB8BEC4), hairShade = Hex(0x8A9299), coat = Hex(0xF4F7F8),
               coatShade = Hex(0xC9D3D8);
    const Rgba shirt = Hex(0x8FB8D8), tie = Hex(0xB0413E);
    // Coat: shoulders with an outline, lapels folding to a V.
    c.FillShape(
        all, [&](float x, float y) { return RoundBoxDistance(x, y, cx, 292, 86, 80, 40) - 3; }, ink);
    c.FillShape(
        all, [&](float x, float y) { return RoundBoxDistance(x, y, cx, 292, 86, 80, 40); }, coat);
    std::vector<Point> shirtV{{cx - 26, 214}, {cx + 26, 214}, {cx, 292}};
    c.FillShape(
        all, [&](float x, float y) { return PolygonDistance(x, y, shirtV) - 1.5f; }, ink);
    c.FillShape(
        all, [&](float x, float y) { return PolygonDistance(x, y, shirtV); }, shirt);
    std::vector<Point> knot{{cx - 7, 216}, {cx + 7, 216}, {cx + 4, 228}, {cx - 4, 228}};
    std::vector<Point> blade{{cx - 4, 228}, {cx + 4, 228}, {cx + 9, 278}, {cx, 290}, {cx - 9, 278}};
    for (const auto* shape : {&knot, &blade})
    {
        c.FillShape(
            all, [&](float x, float y) { return PolygonDistance(x, y, *shape) - 1.2f; }, ink);
        c.FillShape(
            all, [&](float x, float y) { return PolygonDistance(x, y, *shape); }, tie);
    }
    for (float side : {-1.0f, 1.0f})
    {
        std::vector<Point> lapel{{cx + side * 26, 220},
                                 {cx + side * 44, 228},
                                 {cx + side * 22, 262},
                                 {cx + side * 6, 300},
                                 {cx + side * 2, 296}};
        c.FillShape(
            all, [&](float x, float y) { return PolylineDistance(x, y, lapel, 1.6f); }, coatShade);
    }
    // Pocket with a pen.
    c.FillShape(
        all, [&](float x, float y) { return RoundBoxDistance(x, y, cx + 48, 268, 14, 10, 2); }, coatShade);
    c.FillShape(
        all, [&](float x, float y) { return RoundBoxDistance(x, y, cx + 44, 256, 2.2f, 10, 1.5f); },
        Palette::teal);
    // Neck, ears, head.
    c.FillShape(
        all, [&](float x, float y) { return RoundBoxDistance(x, y, cx, 200, 16, 16, 6); }, skinShade);
    for (float side : {-1.0f, 1.0f})
    {
        c.FillShape(
            all, [&](float x, float y) { return CircleDistance(x, y, cx + side * 46, 140, 10); }, ink);
        c.FillShape(
            all, [&](float x, float y) { return CircleDistance(x, y, cx + side * 46, 140, 8); }, skin);
    }
    auto head = [&](float x, float y) { return RoundBoxDistance(x, y, cx, 134, 44, 56, 38); };
    c.FillShape(
        all, [&](float x, float y) { return head(x, y) - 2; }, ink);
    c.FillShape(all, head, skin);
    // Hair: tufts over the ears and a receding, swept top.
    std::vector<Point> top{{cx - 44, 122}, {cx - 40, 92}, {cx - 20, 76}, {cx + 12, 74}, {cx + 38, 86},
                           {cx + 46, 116}, {cx + 30, 98}, {cx + 6, 94},  {cx - 22, 100}};
    c.FillShape(
        all, [&](float x, float y) { return PolygonDistance(x, y, top) - 3; }, ink);
    c.FillShape(
        all, [&](float x, float y) { return PolygonDistance(x, y, top) - 1.5f; }, hair);
    for (float side : {-1.0f, 1.0f})
    {
        c.FillShape(
            all, [&](float x, float y) { return CircleDistance(x, y, cx + side * 47, 118, 11) - 1.5f; }, ink);
        c.FillShape(
            all, [&](float x, float y) { return CircleDistance(x, y, cx + side * 47, 118, 10); }, hair);
    }
    c.FillShape(
        all,
        [&](float x, float y) {
            return SegmentDistance(x, y, {cx - 18, 84}, {cx + 16, 82}, 1.5f);
        },
        hairShade);
    // Brows, round glasses with the eyes behind them, a moustache and a small smile.
    for (float side : {-1.0f, 1.0f})
    {
        const float ex = cx + side * 19;
        c.FillShape(
            all,
            [&](float x, float y) {
                return SegmentDistance(x, y, {ex - 10, 110}, {ex + 9, 108}, 2.4f);
            },
            hairShade);
        c.FillShape(
            all, [&](float x, float y) { return CircleDistance(x, y, ex, 130, 14); },
            WithAlpha(Palette::foam, 0.35f));
        c.FillShape(
            all, [&](float x, float y) { return std::fabs(CircleDistance(x, y, ex, 130, 14)) - 1.6f; }, ink);
        c.FillShape(
            all, [&](float x, float y) { return RoundBoxDistance(x, y, ex, 131, 3.4f, 4.6f, 3.4f); }, ink);
        c.FillShape(
            all, [&](float x, float y) { return CircleDistance(x, y, ex + 1.2f, 129, 1.3f); }, Hex(0xFFFFFF));
        c.FillShape(
            all, [&](float x, float y) { return CircleDistance(x, y, ex + side * 4, 156, 5); },
            WithAlpha(Hex(0xE86A5A), 0.3f));
    }
    c.FillShape(
        all,
        [&](float x, float y) {
            return SegmentDistance(x, y, {cx - 5, 130}, {cx + 5, 130}, 1.4f);
        },
        ink);
    c.FillShape(
        all,
        [&](float x, float y) {
            return SegmentDistance(x, y, {cx - 3, 144}, {cx + 3, 146}, 1.4f);
        },
        skinShade);
    std::vector<Point> moustache{{cx - 18, 160}, {cx - 8, 154}, {cx, 157}, {cx + 8, 154},
                                 {cx + 18, 160}, {cx + 8, 162}, {cx, 160}, {cx - 8, 162}};
    c.FillShape(
        all, [&](float x, float y) { return PolygonDistance(x, y, moustache) - 1; }, hairShade);
    std::vector<Point> smile = ArcPoints({cx, 162}, 9, 0.3f * pi, 0.7f * pi, 10);
    c.FillShape(
        all, [&](float x, float y) { return PolylineDistance(x, y, smile, 1.4f); }, ink);
}

void MakeScientistPortrait(ImageWriter& out)
{
    const float w = 200, h = 300;
    Canvas c(static_cast<int>(w), static_cast<int>(h));
    const Box all{0, 0, w, h};
    auto frame = [&](float x, float y)
    { return RoundBoxDistance(x, y, w / 2, h / 2, w / 2 - 4, h / 2 - 4, 16); };
    c.FillShape(
        all, [&](float x, float y) { return frame(x, y) - 2; }, Palette::ink);
    c.FillShape(all, frame, Palette::deepTeal);
    // The lab behind: a glow behind the head and a shelf line.
    c.FillShape(
        all, [&](float x, float y) { return std::max(CircleDistance(x, y, w / 2, 140, 78), frame(x, y)); },
        Palette::teal);
    c.FillShape(
        all,
        [&](float x, float y) {
            return std::max(SegmentDistance(x, y, {0, 62}, {w, 62}, 2), frame(x, y));
        },
        WithAlpha(Palette::seaGlass, 0.5f));
    Canvas figure(static_cast<int>(w), static_cast<int>(h));
    DrawScientist(figure, all, w / 2);
    // Keep the figure inside the frame, then lay faint scan lines over the monitor.
    for (int y = 0; y < static_cast<int>(h); ++y)
        for (int x = 0; x < static_cast<int>(w); ++x)
            if (frame(x + 0.5f, y + 0.5f) > 0.0f)
                figure.Set(x, y, Rgba{});
    c.Draw(figure, 0, 0);
    c.PaintArea(all,
                [&](float x, float y)
                {
                    if (frame(x, y) > 0.0f || static_cast<int>(y) % 4 != 0)
                        return Rgba{};
                    return WithAlpha(Palette::navy, 0.12f);
                });
    out.Save(c, std::string(gameTextures) + "UI_NpcPortrait_Scientist.png");
}

// The Enter key, up (cell 0) and pressed (cell 1): a wide key cap with "ENTER" and a return arrow.
void MakeEnterPrompt(ImageWriter& out, const Fonts& fonts)
{
    const float cellW = 140, h = 40;
    Canvas c(static_cast<int>(cellW * 2), static_cast<int>(h));
    const Canvas label = fonts.bold.RenderLine("ENTER", 16, 1.2f);
    namespace P = CharacterPalette;
    for (int f = 0; f < 2; ++f)
    {
        const float x0 = f * cellW, cx = x0 + cellW / 2;
        const bool pressed = f == 1;
        const float sink = pressed ? 4.0f : 0.0f;
        const Box all{x0, 0, x0 + cellW, h};
        c.FillShape(
            all,
            [&](float x, float y)
            { return RoundBoxDistance(x, y, cx, h / 2 + 1, cellW / 2 - 2, h / 2 - 2, 9); },
            P::outline);
        c.FillShape(
            all,
            [&](float x, float y)
            { return RoundBoxDistance(x, y, cx, h / 2 + sink / 2, cellW / 2 - 4, h / 2 - 4 - sink / 2, 7); },
            pressed ? Hex(0xB9CED6) : Hex(0xE9F3F6));
        c.FillShape(
            all,
            [&](float x, float y)
            { return RoundBoxDistance(x, y, cx, h * 0.44f + sink, cellW / 2 - 8, h * 0.26f, 5); },
            pressed ? Hex(0xCFE0E6) : Hex(0xFFFFFF));
        const float cy = h * 0.44f + sink;
        c.Draw(label, static_cast<int>(std::lround(cx - 14 - label.Width() / 2.0f)),
               static_cast<int>(std::lround(cy - label.Height() / 2.0f)), P::outline);
        // Return arrow: down from the top right, then left to a head.
        const float ax = cx + 44;
        c.FillShape(
            all,
            [&](float x, float y) {
                return PolylineDistance(x, y, {{ax, cy - 7}, {ax, cy + 3}, {ax - 14, cy + 3}}, 1.6f);
            },
            P::outline);
        std::vector<Point> head{{ax - 19, cy + 3}, {ax - 12, cy - 2}, {ax - 12, cy + 8}};
        c.FillShape(
            all, [&](float x, float y) { return PolygonDistance(x, y, head); }, P::outline);
    }
    out.Save(c, std::string(gameTextures) + "UI_Button_Enter.png", "2 x 1");
}
} // namespace

void MakeDialogueArt(ImageWriter& out, const Fonts& fonts)
{
    MakeTextbox(out);
    MakeScientistPortrait(out);
    MakeEnterPrompt(out, fonts);
}
} // namespace GenImages
