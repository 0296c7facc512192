// Props placed in levels by their archetype files: "Prop_Lantern.png" (4 x 1 cells of 32 x 64, a
// lantern on a post whose flame flickers through the four frames and back to the first).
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
}
} // namespace GenImages
