// Full screens and the portrait: "LoadingScreen.png" (1280 x 720: a calm dark-teal night sea with a
// moon and "Loading..." in the middle), "MainMenu.png" (8 x 8 sheet of 320 x 180 cells, one 64-frame loop
// played from the top-left cell: waves roll under the title "Tidewell", a lighthouse blinks, stars
// twinkle and "PRESS ANY KEY" pulses; every motion completes whole cycles in 64 frames, so the last
// frame runs into the first) and "UI_CharacterPortrait02.png" (128 x 128 friendly face, used by the
// editor to mark spawn cells and for dialogue).
#include "tools/gen_images/Generators.h"
#include "tools/gen_images/Noise.h"
#include "tools/gen_images/Shapes.h"
#include "tools/gen_images/SpriteSheet.h"

#include <cmath>
#include <string>

namespace GenImages
{
namespace
{
constexpr float pi = 3.14159265f;

struct SeaScene
{
    int w, h;
    float horizon;
    float phase; // 0..1 through the loop
};

Rgba Quantised(Rgba a, Rgba b, float t, int steps)
{
    return Mix(a, b, std::floor(Clamp01(t) * steps) / steps);
}

// Sky, moon, stars, island with lighthouse and layered waves, scaled to the canvas size.
void DrawSea(Canvas& c, const SeaScene& s)
{
    // u is the scene unit: the 320 x 180 title frame gives u = 1 and the 1280 x 720 loading screen
    // gives u = 4. Every position and size below is written in title-frame pixels times u, except
    // horizon, which callers pass already in canvas pixels.
    const float u = s.w / 320.0f; // scene unit: one pixel of the 320 x 180 title frame
    const Rgba skyTop = Hex(0x07121E), skyLow = Hex(0x1B4A55);
    // Each row gets one of 12 flat bands between the two sky colours. Rows at or below the horizon
    // clamp to skyLow, and the wave layers paint over them later.
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            c.Set(x, y, Quantised(skyTop, skyLow, (y + 0.5f) / s.horizon, 12));
    // Stars twinkle once or twice per loop.
    Rng rng(4242);
    // The fixed seed, and the same order of draws for each star, give the same 40 stars in every
    // frame and on both screens. Only the twinkle changes with phase.
    for (int i = 0; i < 40; ++i)
    {
        float sx = rng.Range(0, 320) * u, sy = rng.Range(4, 95) * u, r = rng.Range(0.35f, 0.8f) * u;
        int speed = 1 + rng.Below(2);
        float offset = rng.Unit();
        // Alpha swings between 0 and 0.9. Because speed is a whole number, phase 1 gives the same
        // value as phase 0, so the loop has no jump.
        float a = 0.45f + 0.45f * std::sin(2 * pi * (s.phase * speed + offset));
        c.FillShape(
            {sx - 3 * u, sy - 3 * u, sx + 3 * u, sy + 3 * u},
            [&](float x, float y) { return CircleDistance(x, y, sx, sy, r); }, WithAlpha(Palette::foam, a));
    }
    // Moon with a soft halo.
    float mx = 286 * u, my = 30 * u, mr = 10 * u;
    // The halo's alpha falls with the square of the distance: 0.18 at the centre, 0.045 halfway
    // out, and 0 from 38u on. The 40u box holds all of it.
    c.PaintArea({mx - 40 * u, my - 40 * u, mx + 40 * u, my + 40 * u},
                [&](float x, float y)
                {
                    float d = std::hypot(x - mx, y - my) / (38 * u);
                    return WithAlpha(Hex(0xF4E3B0), 0.18f * Clamp01(1 - d) * Clamp01(1 - d));
                });
    c.FillShape(
        {mx - mr - 2, my - mr - 2, mx + mr + 2, my + mr + 2},
        [&](float x, float y) { return CircleDistance(x, y, mx, my, mr); }, Hex(0xF4E3B0));
    // Taking the max of the moon's distance and the negated distance of a circle shifted up and
    // left keeps only the part of the moon outside that circle. The result is a darker crescent on
    // the lower right, painted over the full disc.
    c.FillShape(
        {mx - mr - 2, my - mr - 2, mx + mr + 2, my + mr + 2},
        [&](float x, float y) {
            return std::max(CircleDistance(x, y, mx, my, mr),
                            -CircleDistance(x, y, mx - 4 * u, my - 3 * u, mr));
        },
        Hex(0xD9C08A));
    // Island and lighthouse on the horizon, left.
    std::vector<Point> island{{14 * u, s.horizon + 1},
                              {34 * u, s.horizon - 8 * u},
                              {52 * u, s.horizon - 12 * u},
                              {70 * u, s.horizon - 9 * u},
                              {96 * u, s.horizon + 1}};
    // The two end points sit one pixel below the horizon, so the far wave layer, drawn later
    // across the horizon, covers the island's base.
    c.FillShape(
        {0, s.horizon - 40 * u, 110 * u, s.horizon + 2},
        [&](float x, float y) { return PolygonDistance(x, y, island); }, Hex(0x0C2230));
    // The lighthouse stands at the height of the island's highest vertex (horizon - 12u), slightly
    // to the right of that vertex.
    float lx = 56 * u, ly = s.horizon - 12 * u;
    std::vector<Point> tower{
        {lx - 3 * u, ly}, {lx + 3 * u, ly}, {lx + 2 * u, ly - 20 * u}, {lx - 2 * u, ly - 20 * u}};
    c.FillShape(
        {lx - 5 * u, ly - 26 * u, lx + 5 * u, ly + 1},
        [&](float x, float y) { return PolygonDistance(x, y, tower); }, Hex(0xC9C2B0));
    c.FillShape(
        {lx - 5 * u, ly - 26 * u, lx + 5 * u, ly + 1},
        [&](float x, float y)
        { return std::max(PolygonDistance(x, y, tower), std::fabs(y - (ly - 10 * u)) - 1.5f * u); },
        Hex(0xB8483A));
    // The cos peaks four times per loop, at phases 0, 0.25, 0.5 and 0.75. The loading screen,
    // drawn at phase 0, therefore shows the lamp fully lit.
    float beam = 0.5f + 0.5f * std::cos(2 * pi * s.phase * 4); // four flashes per loop
    c.PaintArea({lx - 20 * u, ly - 42 * u, lx + 20 * u, ly - 2 * u},
                [&](float x, float y)
                {
                    // The glow is centred on the lamp, 22u above the tower's base, and falls
                    // linearly to nothing 14u away.
                    float d = std::hypot(x - lx, y - (ly - 22 * u)) / (14 * u);
                    return WithAlpha(Palette::warm, beam * 0.7f * Clamp01(1 - d));
                });
    c.FillShape(
        {lx - 4 * u, ly - 26 * u, lx + 4 * u, ly - 18 * u},
        [&](float x, float y) { return CircleDistance(x, y, lx, ly - 22 * u, 2.2f * u); },
        Mix(Hex(0x6A4A2A), Palette::warm, 0.3f + 0.7f * beam));
    // Waves: far to near; each layer moves a whole number of its wavelengths per loop.
    struct Layer
    {
        // base is the layer's rest line in canvas pixels. amp is in scene units and is multiplied
        // by u. waves is the number of wavelengths across the width. speed is the whole number of
        // wavelengths the layer travels per loop, and its sign gives the direction.
        float base, amp, waves, speed;
        Rgba body, crest;
    };
    // The layers are painted in this order, so each nearer, lower, taller layer with longer waves
    // covers the one behind it.
    const Layer layers[4] = {
        {s.horizon, 1.2f, 9, 1, Hex(0x1A4F5C), Hex(0x3E8A8C)},
        {s.horizon + 14 * u, 2.2f, 6, -1, Hex(0x15414F), Hex(0x4E9E98)},
        {s.horizon + 32 * u, 3.2f, 4, 1, Hex(0x0F3342), Hex(0x6CB8A8)},
        {s.horizon + 52 * u, 4.5f, 3, -1, Hex(0x0B2534), Hex(0x9AD6C4)},
    };
    for (const Layer& L : layers)
    {
        auto surface = [&](float x)
        {
            float t = x / s.w;
            // The main wave and a second harmonic at a quarter of its height travel in opposite
            // directions. At phase 1 their arguments have moved by speed and by 2 * speed, so the
            // shape repeats. The amplitude factor stays within ±1, so the surface lies within base
            // ± amp * u.
            return L.base - L.amp * u *
                                (std::sin(2 * pi * (t * L.waves + s.phase * L.speed)) * 0.75f +
                                 std::sin(2 * pi * (t * L.waves * 2 - s.phase * L.speed * 2)) * 0.25f);
        };
        for (int x = 0; x < s.w; ++x)
        {
            float top = surface(x + 0.5f);
            // Starting one row above the surface row catches the pixel the surface cuts through.
            // The max keeps a crest above the canvas from giving a negative row.
            for (int y = std::max(0, static_cast<int>(top) - 1); y < s.h; ++y)
            {
                float d = y + 0.5f - top;
                // cover is how much of the pixel lies below the surface. With top = 100.3, row 99
                // gets d = -0.8 and is skipped, row 100 gets d = 0.2 and cover 0.7, and row 101
                // gets full cover.
                float cover = Clamp01(d + 0.5f);
                if (cover <= 0)
                    continue;
                // The top 1.2u pixels under the surface (4.8 at u = 4) take the crest colour,
                // giving a bright edge on each wave.
                Rgba col = d < 1.2f * u ? L.crest : L.body;
                c.Blend(x, y, col, cover);
            }
        }
    }
    // Moonlight on the water: short dashes that shimmer through the loop.
    Rng glints(77);
    // The seed is fixed, and horizon and h do not change between frames of one screen. So the same
    // glints are skipped in every frame, and each frame sees the same random sequence.
    for (int i = 0; i < 26; ++i)
    {
        float gy = s.horizon + glints.Range(3, 85) * u;
        if (gy >= s.h)
            continue;
        // spread runs from 0 at the horizon to about 1 at 90u below it. The dashes therefore
        // scatter ±6u under the moon at the horizon and up to ±36u near the bottom, forming a
        // widening path of light.
        float spread = (gy - s.horizon) / (90 * u);
        float gx = mx + glints.Range(-1, 1) * (6 + 30 * spread) * u;
        float len = glints.Range(3, 8) * u;
        // Each glint shimmers 1 to 3 whole times per loop, with its own random offset.
        float a = 0.5f + 0.5f * std::sin(2 * pi * (s.phase * (1 + glints.Below(3)) + glints.Unit()));
        c.FillShape(
            {gx - len - 2, gy - 3, gx + len + 2, gy + 3},
            [&](float x, float y) { return RoundBoxDistance(x, y, gx, gy, len, 0.5f * u, 0.5f * u); },
            WithAlpha(Hex(0xF4E3B0), 0.6f * a));
    }
}

// Text with a soft dark shadow, capitals centred on (cx, cy).
void Title(Canvas& c, const TextRenderer& font, const std::string& text, float px, float tracking, float cx,
           float cy, Rgba colour, float shadow)
{
    Canvas mask = font.RenderLine(text, px, tracking);
    int left = static_cast<int>(std::lround(cx - mask.Width() * 0.5f));
    // The formula gives top + Ascent - CapHeight / 2 = cy - 2. This places the text by the middle
    // of its capitals rather than by the whole line box.
    int top = static_cast<int>(std::lround(cy + font.CapHeight(px) * 0.5f - font.Ascent(px) - 2));
    if (shadow > 0)
    {
        // The blur needs room beyond the mask, so the pad is twice the blur radius. The shadow
        // then moves right and down. With shadow 6, pad is 12 and the offsets are 3 and 4 (4.2
        // truncated). With shadow 3, the offsets are 1 and 2.
        int pad = static_cast<int>(shadow * 2);
        Canvas soft = mask.Blurred(static_cast<int>(shadow), pad);
        c.Draw(soft, left - pad + static_cast<int>(shadow * 0.5f),
               top - pad + static_cast<int>(shadow * 0.7f), WithAlpha(Hex(0x02070C), 0.9f));
    }
    // The text goes on after its shadow, so the shadow stays behind it.
    c.Draw(mask, left, top, colour);
}

void MakeLoading(ImageWriter& out, const Fonts& fonts)
{
    Canvas c(1280, 720);
    // Phase 0 gives a still frame. The horizon at 470 of 720 rows leaves the upper part of the
    // screen for the word at y = 300.
    DrawSea(c, {1280, 720, 470, 0.0f});
    // A dim veil keeps the picture calm behind the word.
    c.PaintArea({0, 0, 1280, 720}, [](float, float) { return WithAlpha(Hex(0x06141C), 0.35f); });
    Title(c, fonts.bold, "Loading...", 84, 6, 640, 300, Palette::foam, 6);
    out.Save(c, std::string(gameTextures) + "LoadingScreen.png");
}

void MakeMainMenu(ImageWriter& out, const Fonts& fonts)
{
    const int w = 320, h = 180, frames = 64;
    std::vector<Canvas> cells;
    for (int k = 0; k < frames; ++k)
    {
        Canvas c(w, h);
        // k / 64 never reaches 1. Frame 63 leads straight into frame 0 because every motion in
        // DrawSea and here completes whole cycles.
        float phase = static_cast<float>(k) / frames;
        DrawSea(c, {w, h, 112, phase});
        // Two bobs per loop, rounded to whole pixels: -1, 0 or 1. For example, k = 8 gives phase
        // 0.125, sin = 1 and bob = 1.
        int bob = static_cast<int>(std::lround(1.0f * std::sin(2 * pi * phase * 2)));
        Title(c, fonts.bold, "Tidewell", 40, 2, 156, 46 + bob, Palette::sand, 3);
        // Alpha pulses between 0.1 and 1.0 twice per loop. Passing shadow 0 below skips the blur.
        float pulse = 0.55f + 0.45f * std::cos(2 * pi * phase * 2);
        Title(c, fonts.bold, "PRESS ANY KEY", 10, 2, 160, 162, WithAlpha(Palette::foam, pulse), 0);
        cells.push_back(std::move(c));
    }
    // The 64 frames fill the 8 x 8 grid exactly, giving a 2560 x 1440 sheet.
    out.Save(AssembleSheet(cells, 8, 8), std::string(gameTextures) + "MainMenu.png", "8 x 8");
}

void MakePortrait(ImageWriter& out)
{
    const int size = 128;
    Canvas c(size, size);
    Box all{0, 0, size, size};
    const Rgba skin = Hex(0xE8B58A), skinShade = Hex(0xC98E66), hair = Hex(0x3A2418), ink = Palette::ink;
    const Rgba coat = Hex(0x1F4F5A), scarf = Palette::warm;
    c.FillShape(
        all, [](float x, float y) { return RoundBoxDistance(x, y, 64, 64, 62, 62, 18); }, Hex(0x0F3A44));
    c.FillShape(
        all, [](float x, float y) { return CircleDistance(x, y, 64, 58, 48); }, Hex(0x1F6F73));
    // Clip everything else to the rounded frame.
    auto frame = [](float x, float y) { return RoundBoxDistance(x, y, 64, 64, 62, 62, 18); };
    // Taking the max with the frame's distance keeps only the part of each shape inside the
    // rounded square, so the shoulders stop at its lower corners. f is captured by copy because
    // the caller passes a temporary lambda. frame lives for the whole function.
    auto clip = [&](auto f) { return [&, f](float x, float y) { return std::max(f(x, y), frame(x, y)); }; };
    // Shoulders and coat, scarf.
    c.FillShape(all, clip([](float x, float y) { return RoundBoxDistance(x, y, 64, 128, 46, 30, 24) - 2; }),
                ink);
    c.FillShape(all, clip([](float x, float y) { return RoundBoxDistance(x, y, 64, 128, 44, 28, 22); }),
                coat);
    c.FillShape(all, clip([](float x, float y) { return RoundBoxDistance(x, y, 64, 102, 20, 6, 6); }), scarf);
    c.FillShape(all, clip([](float x, float y) { return RoundBoxDistance(x, y, 75, 114, 5, 10, 4); }),
                Hex(0xD98A45));
    // Neck, ears, head.
    c.FillShape(
        all, [](float x, float y) { return RoundBoxDistance(x, y, 64, 92, 9, 10, 4); }, skinShade);
    // The ears go on before the head, so the head covers their inner halves. Each ear is an ink
    // disc under a smaller skin disc, leaving a 1.5 px outline.
    for (float ex : {34.0f, 94.0f})
    {
        c.FillShape(
            all, [&](float x, float y) { return CircleDistance(x, y, ex, 62, 8); }, ink);
        c.FillShape(
            all, [&](float x, float y) { return CircleDistance(x, y, ex, 62, 6.5f); }, skin);
    }
    c.FillShape(
        all, [](float x, float y) { return RoundBoxDistance(x, y, 64, 58, 30, 34, 26) - 1.5f; }, ink);
    c.FillShape(
        all, [](float x, float y) { return RoundBoxDistance(x, y, 64, 58, 30, 34, 26); }, skin);
    // Hair: a rounded cap with a swept fringe.
    std::vector<Point> fringe{{30, 52}, {34, 30}, {50, 20}, {78, 20}, {96, 32},
                              {98, 50}, {86, 40}, {70, 44}, {56, 36}, {44, 48}};
    // Growing the same polygon by 3 px in ink and then by 1.5 px in hair gives the fringe a 1.5 px
    // outline with rounded corners.
    c.FillShape(
        all, [&](float x, float y) { return PolygonDistance(x, y, fringe) - 3; }, ink);
    c.FillShape(
        all, [&](float x, float y) { return PolygonDistance(x, y, fringe) - 1.5f; }, hair);
    c.FillShape(
        all,
        [](float x, float y) {
            return SegmentDistance(x, y, {54, 27}, {72, 24}, 1.5f);
        },
        Hex(0x6A4430));
    // Eyes with highlights, brows, cheeks, smile.
    for (float ex : {51.0f, 77.0f})
    {
        c.FillShape(
            all, [&](float x, float y) { return RoundBoxDistance(x, y, ex, 63, 3.6f, 5, 3.6f); }, ink);
        c.FillShape(
            all, [&](float x, float y) { return CircleDistance(x, y, ex + 1.2f, 61, 1.4f); }, Hex(0xFFFFFF));
        c.FillShape(
            all,
            [&](float x, float y) {
                return SegmentDistance(x, y, {ex - 6, 52}, {ex + 5, 51}, 1.5f);
            },
            hair);
        // The left eye's cheek moves 5 px left and the right eye's 5 px right, each drawn as a
        // translucent blush.
        c.FillShape(
            all, [&](float x, float y) { return CircleDistance(x, y, ex + (ex < 64 ? -5 : 5), 74, 5); },
            WithAlpha(Hex(0xE86A5A), 0.35f));
    }
    // With y pointing down, angles from 45° to 135° lie below the centre. The 13 points therefore
    // form a U whose lowest point is at y = 81: a smile.
    std::vector<Point> smile = ArcPoints({64, 70}, 11, 0.25f * pi, 0.75f * pi, 12);
    c.FillShape(
        all, [&](float x, float y) { return PolylineDistance(x, y, smile, 1.6f); }, ink);
    out.Save(c, std::string(gameTextures) + "UI_CharacterPortrait02.png");
}
} // namespace

void MakeScreens(ImageWriter& out, const Fonts& fonts)
{
    MakeLoading(out, fonts);
    MakeMainMenu(out, fonts);
    MakePortrait(out);
}
} // namespace GenImages
