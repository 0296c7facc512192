// Splash logos, shown full window in order: "Halvard_Logo_v2.png" (studio: a ring with two masts joined
// by a wave, over the name "Halvard"; 1280 x 720, drawn 1:1), "Logo_Fen_Wright.png" (5 x 4 sheet of
// 640 x 360 cells: a wave line draws in, three reeds grow and the letters of "Fen Wright" rise into
// place; the game plays the first three rows and then only the first cell of the last row, so that cell
// is the finished logo, as are the unplayed cells after it) and "Logo_Kestrel_Engine.png" (6 x 7 sheet
// of 640 x 360 cells, all 42 played: a kestrel mark is outlined and filled, "KESTREL" and "ENGINE" come
// in, and a glint crosses the finished mark). Cells are half the window size, so nearest filtering
// doubles them evenly.
#include "tools/gen_images/Generators.h"
#include "tools/gen_images/Shapes.h"
#include "tools/gen_images/SpriteSheet.h"

#include <cmath>
#include <string>

namespace GenImages
{
namespace
{
constexpr float pi = 3.14159265f;

Canvas Backdrop(int w, int h)
{
    Canvas c(w, h);
    Rgba centre = Hex(0x123042), edge = Hex(0x060D16);
    float cx = w * 0.5f, cy = h * 0.45f, r = std::hypot(cx, cy);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            float t = std::hypot(x - cx, y - cy) / r;
            // Two-step quantised falloff keeps the gradient free of banding noise and the file small.
            c.Set(x, y, Mix(centre, edge, std::floor(SmoothStep(0.0f, 1.0f, t) * 24) / 24));
        }
    return c;
}

// Top of a text mask so that its capitals are centred on cy.
int MaskTop(const TextRenderer& font, float pixelHeight, float cy)
{
    return static_cast<int>(
        std::lround(cy + font.CapHeight(pixelHeight) * 0.5f - font.Ascent(pixelHeight) - 2));
}

// Draws text letter by letter; alpha(i) and rise(i) animate letter i.
template <class Alpha, class Rise>
void DrawLetters(Canvas& c, const TextRenderer& font, const std::string& text, float px, float tracking,
                 float cx, float cy, Rgba colour, Alpha alpha, Rise rise)
{
    Canvas mask = font.RenderLine(text, px, tracking);
    std::vector<float> pens = font.PenPositions(text, px, tracking);
    int left = static_cast<int>(std::lround(cx - mask.Width() * 0.5f));
    int top = MaskTop(font, px, cy);
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == ' ')
            continue;
        int x0 = i == 0 ? 0 : static_cast<int>(std::floor(pens[i]));
        int x1 = i + 1 == text.size() ? mask.Width() : static_cast<int>(std::floor(pens[i + 1]));
        float a = Clamp01(alpha(static_cast<int>(i)));
        if (a <= 0)
            continue;
        c.Draw(mask.Columns(x0, x1), left + x0,
               top + static_cast<int>(std::lround(rise(static_cast<int>(i)))),
               WithAlpha(colour, colour.a * a));
    }
}

void MakeHalvard(ImageWriter& out, const Fonts& fonts)
{
    const int w = 1280, h = 720;
    Canvas c = Backdrop(w, h);
    const float cx = 640, cy = 270;
    const Rgba sand = Palette::sand, glass = Palette::seaGlass, foam = Palette::foam;
    Box area{cx - 140, cy - 140, cx + 140, cy + 140};
    c.FillShape(
        area, [&](float x, float y) { return std::fabs(CircleDistance(x, y, cx, cy, 112)) - 7; }, sand);
    for (float mx : {cx - 38, cx + 38})
        c.FillShape(
            area, [&](float x, float y) { return RoundBoxDistance(x, y, mx, cy - 4, 11, 62, 9); }, foam);
    std::vector<Point> wave;
    for (int i = 0; i <= 40; ++i)
    {
        float x = cx - 78 + 156.0f * i / 40;
        wave.push_back({x, cy + 4 + 9 * std::sin((x - cx) / 156 * 4 * pi)});
    }
    c.FillShape(
        area, [&](float x, float y) { return PolylineDistance(x, y, wave, 8); }, glass);
    std::vector<Point> swell;
    for (Point p : wave)
        swell.push_back({p.x, p.y + 30});
    c.FillShape(
        area, [&](float x, float y) { return PolylineDistance(x, y, swell, 4); }, WithAlpha(glass, 0.6f));

    DrawLetters(
        c, fonts.bold, "Halvard", 120, 4, cx, 500, foam, [](int) { return 1.0f; }, [](int) { return 0.0f; });
    DrawLetters(
        c, fonts.regular, "STUDIO", 30, 16, cx, 585, glass, [](int) { return 1.0f; },
        [](int) { return 0.0f; });
    out.Save(c, std::string(gameTextures) + "Halvard_Logo_v2.png");
}

// Fen Wright: frame f of 16 played frames (later frames repeat the finished logo).
Canvas FenWrightFrame(const Canvas& backdrop, const Fonts& fonts, float f)
{
    Canvas c = backdrop;
    const float cx = 320;
    const Rgba reed = Palette::moss, water = Palette::seaGlass, letters = Palette::foam, warm = Palette::warm;
    // Wave line under the mark, drawn from the left over frames 0-5.
    float waveDone = EaseOut(f / 5.0f);
    std::vector<Point> wave;
    for (int i = 0; i <= 48; ++i)
    {
        float t = i / 48.0f;
        if (t > waveDone)
            break;
        float x = cx - 120 + 240 * t;
        wave.push_back({x, 150 + 5 * std::sin(t * 6 * pi)});
    }
    if (wave.size() > 1)
        c.FillShape(
            {0, 120, 640, 180}, [&](float x, float y) { return PolylineDistance(x, y, wave, 3.2f); }, water);
    // Three reeds grow from the wave, staggered over frames 2-9.
    const float reeds[3][3] = {{cx - 34, 62, 2}, {cx, 88, 3}, {cx + 34, 70, 4}};
    for (const auto& r : reeds)
    {
        float g = EaseOut((f - r[2]) / 5.0f);
        if (g <= 0)
            continue;
        float topY = 146 - r[1] * g;
        Point base{r[0], 146}, tip{r[0] + 6 * g, topY};
        c.FillShape(
            {0, 40, 640, 160}, [&](float x, float y) { return SegmentDistance(x, y, base, tip, 3); }, reed);
        c.FillShape(
            {0, 40, 640, 160},
            [&](float x, float y) { return RoundBoxDistance(x, y, tip.x, topY + 9, 5, 11 * g, 5); }, warm);
    }
    // Letters rise 24 px and fade in one after another, frames 5-14.
    DrawLetters(
        c, fonts.bold, "Fen Wright", 66, 3, cx, 228, letters,
        [&](int i) { return (f - 5 - i * 0.8f) / 2.5f; },
        [&](int i) { return 24 * (1 - EaseOut((f - 5 - i * 0.8f) / 2.5f)); });
    // A warm rule closes the reveal.
    float rule = EaseOut((f - 12) / 3.0f);
    if (rule > 0)
        c.FillShape(
            {0, 270, 640, 290},
            [&](float x, float y) { return RoundBoxDistance(x, y, cx, 280, 130 * rule, 1.8f, 1.8f); }, warm);
    return c;
}

void MakeFenWright(ImageWriter& out, const Fonts& fonts)
{
    Canvas backdrop = Backdrop(640, 360);
    std::vector<Canvas> frames;
    for (int k = 0; k < 20; ++k)
        frames.push_back(FenWrightFrame(backdrop, fonts, static_cast<float>(k < 15 ? k : 15)));
    out.Save(AssembleSheet(frames, 5, 4), std::string(gameTextures) + "Logo_Fen_Wright.png", "5 x 4");
}

// The kestrel mark: swept wings, head up, fanned tail; centred on (0, 0), about 190 x 110.
std::vector<Point> KestrelShape(float cx, float cy)
{
    std::vector<Point> pts{{0, -44}, {22, -20}, {92, -54}, {52, 2},  {18, 12},   {24, 50},
                           {0, 40},  {-24, 50}, {-18, 12}, {-52, 2}, {-92, -54}, {-22, -20}};
    for (Point& p : pts)
        p = {cx + p.x, cy + p.y};
    return pts;
}

// The closed outline up to the fraction done of its length.
std::vector<Point> PartialOutline(const std::vector<Point>& shape, float done)
{
    std::vector<Point> closed = shape;
    closed.push_back(shape[0]);
    float total = 0;
    for (size_t i = 1; i < closed.size(); ++i)
        total += std::hypot(closed[i].x - closed[i - 1].x, closed[i].y - closed[i - 1].y);
    float left = total * Clamp01(done);
    std::vector<Point> out{closed[0]};
    for (size_t i = 1; i < closed.size() && left > 0; ++i)
    {
        Point a = closed[i - 1], b = closed[i];
        float len = std::hypot(b.x - a.x, b.y - a.y);
        float t = std::min(1.0f, left / len);
        out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        left -= len;
    }
    return out;
}

Canvas KestrelFrame(const Canvas& backdrop, const Fonts& fonts, int f)
{
    Canvas c = backdrop;
    const float cx = 320, cy = 128;
    const Rgba rust = Hex(0xD9773A), sand = Palette::sand, foam = Palette::foam, glass = Palette::seaGlass;
    std::vector<Point> shape = KestrelShape(cx, cy);
    Box area{cx - 110, cy - 70, cx + 110, cy + 70};
    // Frames 0-17: the outline is drawn; 14-23: the body fills; the outline stays as the rim.
    float fill = EaseOut((f - 14) / 9.0f);
    if (fill > 0)
    {
        c.FillShape(
            area, [&](float x, float y) { return PolygonDistance(x, y, shape); }, WithAlpha(rust, fill));
        // Feather bands across each wing.
        for (float side : {-1.0f, 1.0f})
            for (int k = 0; k < 3; ++k)
            {
                Point a{cx + side * (30 + k * 16), cy - 18 - k * 6},
                    b{cx + side * (44 + k * 16), cy + 2 - k * 7};
                c.FillShape(
                    area,
                    [&](float x, float y)
                    { return std::max(SegmentDistance(x, y, a, b, 2.2f), PolygonDistance(x, y, shape) + 3); },
                    WithAlpha(sand, fill));
            }
        c.FillShape(
            area, [&](float x, float y) { return CircleDistance(x, y, cx + 5, cy - 28, 2.8f); },
            WithAlpha(Palette::ink, fill));
    }
    std::vector<Point> rim = PartialOutline(shape, EaseOut(f / 17.0f));
    if (rim.size() > 1)
        c.FillShape(
            area, [&](float x, float y) { return PolylineDistance(x, y, rim, 2.6f); }, sand);
    // Frames 22-33: KESTREL slides in from the right letter by letter; 29-36: ENGINE fades in.
    DrawLetters(
        c, fonts.bold, "KESTREL", 60, 12, cx, 232, foam, [&](int i) { return (f - 22 - i * 1.2f) / 3.0f; },
        [](int) { return 0.0f; });
    DrawLetters(
        c, fonts.regular, "ENGINE", 26, 22, cx, 282, glass, [&](int) { return (f - 29) / 7.0f; },
        [](int) { return 0.0f; });
    // Frames 35-40: a glint sweeps over the finished mark.
    if (f >= 35 && f <= 40)
    {
        float gx = cx - 120 + (f - 35) * 48.0f;
        c.PaintArea(area,
                    [&](float x, float y)
                    {
                        float band = std::fabs((x - gx) + (y - cy) * 0.5f);
                        float inside = Clamp01(-PolygonDistance(x, y, shape));
                        return WithAlpha(foam, 0.55f * inside * Clamp01(1 - band / 10));
                    });
    }
    return c;
}

void MakeKestrel(ImageWriter& out, const Fonts& fonts)
{
    Canvas backdrop = Backdrop(640, 360);
    std::vector<Canvas> frames;
    for (int k = 0; k < 42; ++k)
        frames.push_back(KestrelFrame(backdrop, fonts, k));
    out.Save(AssembleSheet(frames, 6, 7), std::string(gameTextures) + "Logo_Kestrel_Engine.png", "6 x 7");
}
} // namespace

void MakeLogos(ImageWriter& out, const Fonts& fonts)
{
    MakeHalvard(out, fonts);
    MakeFenWright(out, fonts);
    MakeKestrel(out, fonts);
}
} // namespace GenImages
