// Props placed in levels by their archetype files: "Prop_Lantern.png" (4 x 1 cells of 32 x 64, a
// lantern on a post whose flame flickers through the four frames and back to the first) and the lab's
// way out, "Prop_WinCon.png" (4 x 1 cells of 64 x 128, a doorway under a beacon that pulses and sweeps).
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

Canvas LanternCell(int frame, int frames)
{
    Canvas c(32, 64);
    const float phase = static_cast<float>(frame) / frames;
    const float flicker = 0.75f + 0.25f * std::sin(2 * pi * phase);
    // Post and cap.
    c.FillShape(
        {13, 28, 19, 64}, [](float x, float y) { return RoundBoxDistance(x, y, 16, 46, 2, 18, 1); },
        Hex(0x2B2F33));
    c.FillShape(
        {6, 4, 26, 12}, [](float x, float y) { return RoundBoxDistance(x, y, 16, 8, 9, 3, 2); },
        Hex(0x3A3F44));
    // Glow, glass and flame.
    c.PaintArea({0, 0, 32, 40},
                [&](float x, float y)
                {
                    float d = std::hypot(x - 16, y - 19) / 16.0f;
                    return WithAlpha(Palette::warm, 0.45f * flicker * Clamp01(1 - d));
                });
    c.FillShape(
        {8, 10, 24, 30}, [](float x, float y) { return RoundBoxDistance(x, y, 16, 19, 6, 8, 2); },
        WithAlpha(Palette::sand, 0.55f));
    const float lean = 1.2f * std::sin(2 * pi * phase * 2);
    std::vector<Point> flame{{16 + lean, 12}, {19, 20}, {16, 25}, {13, 20}};
    c.FillShape(
        {10, 10, 22, 28}, [&](float x, float y) { return PolygonDistance(x, y, flame); },
        Mix(Palette::warm, Hex(0xFFF1C2), flicker - 0.5f));
    c.FillShape(
        {6, 28, 26, 33}, [](float x, float y) { return RoundBoxDistance(x, y, 16, 30, 9, 2, 1); },
        Hex(0x3A3F44));
    return c;
}
// The lab's way out: a lit doorway with a green arrow, a beacon above it whose glow swells and ebbs
// over the four frames.
Canvas WinConCell(int frame, int frames)
{
    Canvas c(64, 128);
    const float phase = static_cast<float>(frame) / frames;
    const float pulse = 0.6f + 0.4f * std::cos(2 * pi * phase);
    const Rgba beacon = Hex(0x7CF5A8);
    // Halo around the lamp, then the frame, the lit opening and the arrow.
    c.PaintArea({0, 0, 64, 56},
                [&](float x, float y)
                {
                    const float d = std::hypot(x - 32, y - 18) / 30.0f;
                    return WithAlpha(beacon, 0.7f * pulse * Clamp01(1 - d));
                });
    c.FillShape(
        {4, 36, 60, 128}, [](float x, float y) { return RoundBoxDistance(x, y, 32, 82, 27, 46, 3); },
        Hex(0x2B2F33));
    c.PaintArea({12, 44, 52, 128},
                [&](float x, float y)
                {
                    const float glow =
                        0.55f + 0.35f * pulse * Clamp01(1 - std::hypot(x - 32, y - 86) / 48.0f);
                    return WithAlpha(Mix(Palette::deepTeal, beacon, glow), 1.0f);
                });
    std::vector<Point> arrow{{22, 78}, {34, 78}, {34, 70}, {46, 84}, {34, 98}, {34, 90}, {22, 90}};
    c.FillShape(
        {20, 68, 48, 100}, [&](float x, float y) { return PolygonDistance(x, y, arrow); }, Palette::foam);
    // The lamp itself on its bracket.
    c.FillShape(
        {24, 26, 40, 38}, [](float x, float y) { return RoundBoxDistance(x, y, 32, 32, 7, 4, 1); },
        Hex(0x3A3F44));
    c.FillShape(
        {22, 8, 42, 28}, [](float x, float y) { return CircleDistance(x, y, 32, 18, 9); },
        Mix(beacon, Hex(0xF2FFF6), pulse - 0.4f));
    return c;
}
} // namespace

void MakeLevelProps(ImageWriter& out)
{
    const int frames = 4;
    std::vector<Canvas> cells;
    for (int k = 0; k < frames; ++k)
    {
        cells.push_back(LanternCell(k, frames));
    }
    out.Save(AssembleSheet(cells, frames, 1), std::string(gameTextures) + "Prop_Lantern.png", "4 x 1");
    std::vector<Canvas> beacon;
    for (int k = 0; k < frames; ++k)
    {
        beacon.push_back(WinConCell(k, frames));
    }
    out.Save(AssembleSheet(beacon, frames, 1), std::string(gameTextures) + "Prop_WinCon.png", "4 x 1");
}
} // namespace GenImages
