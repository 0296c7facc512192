// Engine texture folder images: "White.png" (solid quad for fades and backdrops), "White_Circle.png"
// (soft disc for particles and projectiles), "BoundingBoxWhite.png" (1 px outline for debug boxes and
// the editor grid), "Transparent.png" (empty editor cells), "Game/UI_Cursor.png" (arrow pointer, tip in
// the top-left corner, 2x the 12 x 22 on-screen size) and "FMODLogoWhite.png" (our own white "AUDIO"
// credit with a small level-meter mark; height 0.269 of the width, as the splash screen scales it).
#include "tools/gen_images/Generators.h"
#include "tools/gen_images/Shapes.h"

#include <cmath>
#include <string>

namespace GenImages
{
namespace
{
const Rgba white{1, 1, 1, 1};

void MakeWhite(ImageWriter& out)
{
    Canvas c(16, 16);
    c.Clear(white);
    out.Save(c, std::string(engineTextures) + "White.png");
}

void MakeCircle(ImageWriter& out)
{
    const int size = 64;
    Canvas c(size, size);
    // A soft rim (about 3 px) so that small scaled particles stay round.
    c.PaintArea({0, 0, size, size},
                [&](float x, float y)
                {
                    float d = std::hypot(x - size * 0.5f, y - size * 0.5f);
                    return WithAlpha(white, 1.0f - SmoothStep(size * 0.5f - 4.0f, size * 0.5f - 0.5f, d));
                });
    out.Save(c, std::string(engineTextures) + "White_Circle.png");
}

void MakeOutline(ImageWriter& out)
{
    const int size = 32;
    Canvas c(size, size);
    for (int i = 0; i < size; ++i)
    {
        c.Set(i, 0, white);
        c.Set(i, size - 1, white);
        c.Set(0, i, white);
        c.Set(size - 1, i, white);
    }
    out.Save(c, std::string(engineTextures) + "BoundingBoxWhite.png");
}

void MakeTransparent(ImageWriter& out)
{
    Canvas c(16, 16);
    out.Save(c, std::string(engineTextures) + "Transparent.png");
}

void MakeCursor(ImageWriter& out)
{
    // Drawn at twice the on-screen 12 x 22; the outline's outer corner sits on pixel (0, 0).
    const float s = 2.0f;
    const float o = 1.1f; // outline half width
    std::vector<Point> arrow = {{0, 0},        {0, 16.2f},    {3.9f, 12.6f}, {6.6f, 19.0f},
                                {8.9f, 18.0f}, {6.3f, 11.9f}, {11.2f, 11.9f}};
    for (Point& p : arrow)
        p = {p.x * s + 1.0f, p.y * s + 1.0f}; // the outline around the tip covers pixel (0, 0)
    Canvas c(24, 44);
    auto shape = [&](float x, float y) { return PolygonDistance(x, y, arrow); };
    c.FillShape(
        {0, 0, 24, 44}, [&](float x, float y) { return shape(x, y) - o; }, Hex(0x0E1A24));
    c.FillShape(
        {0, 0, 24, 44}, [&](float x, float y) { return shape(x, y) + o; }, Hex(0xF4F1E6));
    // A sea-glass highlight along the left edge gives the pointer a little depth.
    c.FillShape(
        {0, 0, 24, 44},
        [&](float x, float y)
        { return std::max(shape(x, y) + o, SegmentDistance(x, y, arrow[0], arrow[1], 2.4f)); },
        Hex(0xFFFFFF));
    out.Save(c, std::string(engineTextures) + "Game/UI_Cursor.png");
}

void MakeAudioCredit(ImageWriter& out, const Fonts& fonts)
{
    const int w = 1040, h = 280; // 280 / 1040 = 0.269
    Canvas c(w, h);
    // Mark: five rounded level bars of a meter, heights like a short sound.
    const float bars[5] = {0.35f, 0.7f, 1.0f, 0.6f, 0.3f};
    float barW = 22, gap = 14, x = 60, mid = h * 0.5f;
    for (float b : bars)
    {
        float half = 20 + 90 * b;
        c.FillShape(
            {x, mid - half, x + barW, mid + half},
            [&](float px, float py)
            { return RoundBoxDistance(px, py, x + barW * 0.5f, mid, barW * 0.5f, half, barW * 0.5f); },
            white);
        x += barW + gap;
    }
    Canvas word = fonts.bold.RenderLine("AUDIO", 200.0f, 18.0f);
    float cap = fonts.bold.CapHeight(200.0f);
    int wx = 290;
    int wy = static_cast<int>(mid - cap * 0.5f - fonts.bold.Ascent(200.0f) + cap) - 2;
    c.Draw(word, wx, wy);
    // A thin rule under the word ties mark and word together.
    c.FillShape(
        {290, 236, 990, 244},
        [&](float px, float py) { return RoundBoxDistance(px, py, 640, 240, 350, 2.5f, 2.5f); },
        WithAlpha(white, 0.85f));
    out.Save(c, std::string(engineTextures) + "FMODLogoWhite.png");
}
} // namespace

void MakeEngineImages(ImageWriter& out, const Fonts& fonts)
{
    MakeWhite(out);
    MakeCircle(out);
    MakeOutline(out);
    MakeTransparent(out);
    MakeCursor(out);
    MakeAudioCredit(out, fonts);
}
} // namespace GenImages
