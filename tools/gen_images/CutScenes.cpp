// The story slides under "CutScenes/": why the player is made of changing matter.
// "CutScene_01_Eyes.png" (8 x 8 cells of 320 x 180, 64 frames from the top-left): inside a vat, bubbles
// rise past a pale shape whose eyes open, blink and look around. "CutScene_02_Lab.png" (640 x 360): the
// vat in the lab, the specimen inside, monitors showing ice, water and vapour, a scientist taking notes.
// "CutScene_03_EstablishingShot.png" (640 x 360): the lab at night, searchlights, soldiers at the fence.
// "CutScene_04_Infiltration.png" (640 x 360): a soldier plants a timed charge at the foot of the vat.
// "CutScene_05_Explosion.png" (11 x 11 cells of 256 x 144; 118 frames, the bottom row holds 8): the
// charge blinks, the flash, the fireball scattering ice, drops and vapour, the smoke clearing, and a
// small block of ice blinking in the rubble.
#include "tools/gen_images/CharacterArt.h"
#include "tools/gen_images/Generators.h"
#include "tools/gen_images/Noise.h"
#include "tools/gen_images/Shapes.h"
#include "tools/gen_images/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace GenImages
{
namespace
{
constexpr float pi = 3.14159265f;
// Every slide is saved under this folder, so each Save call only appends a file name to it.
const std::string folder = std::string(gameTextures) + "CutScenes/";

namespace C
{
inline const Rgba vatDeep = Hex(0x06251F);
inline const Rgba vatFluid = Hex(0x1C6B5A);
inline const Rgba vatGlow = Hex(0x7FE3C4);
inline const Rgba glass = Hex(0xBFEFEA);
inline const Rgba steel = Hex(0x4A5560);
inline const Rgba steelDark = Hex(0x262D34);
inline const Rgba wall = Hex(0x141C24);
inline const Rgba floorTile = Hex(0x1E2A33);
inline const Rgba screen = Hex(0x0E3B3A);
inline const Rgba coat = Hex(0xE9EEF0);
inline const Rgba skin = Hex(0xE0B48E);
inline const Rgba night = Hex(0x060B14);
inline const Rgba olive = Hex(0x3B4A2A);
inline const Rgba oliveDark = Hex(0x222B18);
inline const Rgba alarm = Hex(0xE8392E);
inline const Rgba fire = Hex(0xFF9A3C);
inline const Rgba fireHot = Hex(0xFFF1C4);
inline const Rgba smoke = Hex(0x3A3A40);
} // namespace C

// A box covering the whole canvas. With it, Fill and PaintArea evaluate their shape at every pixel
// rather than inside a tight bound.
Box Whole(const Canvas& c)
{
    return {0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height())};
}

// Tests the distance function over the entire canvas. It suits shapes whose extent is awkward to
// bound, such as arcs, polylines and rotated boxes. Rect and Disc pass tight boxes instead.
template <class Sdf> void Fill(Canvas& c, Sdf sdf, Rgba colour)
{
    c.FillShape(Whole(c), sdf, colour);
}

void Rect(Canvas& c, float x0, float y0, float x1, float y1, Rgba colour, float radius = 0)
{
    // The corners become a centre and half extents for RoundBoxDistance. For example, (10,
    // 20)–(30, 60) gives centre (20, 40) and half sizes 10 by 20.
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    // The bound is one pixel wider on each side, so pixels just outside the edge are still
    // evaluated.
    c.FillShape(
        {x0 - 1, y0 - 1, x1 + 1, y1 + 1},
        [&](float x, float y) { return RoundBoxDistance(x, y, cx, cy, hx, hy, radius); }, colour);
}

void Disc(Canvas& c, float cx, float cy, float r, Rgba colour)
{
    c.FillShape(
        {cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1},
        [&](float x, float y) { return CircleDistance(x, y, cx, cy, r); }, colour);
}

void Glow(Canvas& c, float cx, float cy, float r, Rgba colour, float strength)
{
    c.PaintArea({cx - r, cy - r, cx + r, cy + r},
                [&](float x, float y)
                {
                    // Falls linearly from 1 at the centre to 0 at radius r and is then squared, so
                    // the glow fades quickly. Halfway out, d = 0.5 and the alpha is strength ×
                    // 0.25.
                    const float d = Clamp01(1 - std::hypot(x - cx, y - cy) / r);
                    return WithAlpha(colour, strength * d * d);
                });
}

// A box-averaged copy, factor times smaller on each side.
Canvas Shrunk(const Canvas& src, int factor)
{
    // Integer division drops any leftover source rows and columns. A 150 x 100 character cell
    // shrunk by 3 becomes 50 x 33, and its last source row is never read.
    Canvas out(src.Width() / factor, src.Height() / factor);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
        {
            Rgba sum;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i)
                {
                    const Rgba p = src.Get(x * factor + i, y * factor + j);
                    // Colour is weighted by alpha, so transparent source pixels add nothing to the
                    // hue. Only their zero alpha is counted.
                    sum.r += p.r * p.a, sum.g += p.g * p.a, sum.b += p.b * p.a, sum.a += p.a;
                }
            // When every pixel in the block is fully transparent, the output pixel is left
            // untouched. This also avoids dividing by zero. Alpha is the mean over all factor²
            // pixels.
            if (sum.a > 0)
                out.Set(x, y, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / (factor * factor)});
        }
    return out;
}

// One of the specimen's eyes at scale s: tall rounded white, pupil, lid closing from the top.
void Eye(Canvas& c, float ex, float ey, float s, float lids, float lookX, float lookY)
{
    namespace P = CharacterPalette;
    // The eye white, 6.2s by 8.5s half size with a corner radius of 6s. The outline, pupil and lid
    // below are all cut to this shape.
    auto sclera = [&](float x, float y) { return RoundBoxDistance(x, y, ex, ey, 6.2f * s, 8.5f * s, 6 * s); };
    // Nearly closed lids skip the eye entirely and draw only a curved lash line just above the
    // centre.
    if (lids >= 0.95f)
    {
        std::vector<Point> lash = ArcPoints({ex, ey - s}, 5.5f * s, 0.15f * pi, 0.85f * pi, 10);
        Fill(
            c, [&](float x, float y) { return PolylineDistance(x, y, lash, 1.5f * s); }, P::outline);
        return;
    }
    // Subtracting 1.8s grows the white outward. Filling it first and the white over it leaves a
    // dark rim 1.8s wide.
    Fill(
        c, [&](float x, float y) { return sclera(x, y) - 1.8f * s; }, P::outline);
    Fill(c, sclera, P::eyeWhite);
    // lookX and lookY in -1..1 move the pupil at most 2.4s sideways and 4s vertically.
    const float px = ex + lookX * 2.4f * s, py = ey + lookY * 4 * s;
    // Taking the max of the two distances intersects them, so a pupil near the rim is clipped to
    // the white.
    Fill(
        c, [&](float x, float y) { return std::max(sclera(x, y), CircleDistance(x, y, px, py, 3.9f * s)); },
        P::pupil);
    Disc(c, px + 1.3f * s, py - 1.6f * s, 1.3f * s, P::eyeWhite);
    if (lids > 0)
    {
        // The lid edge runs from ey − 9s, just above the white's top at ey − 8.5s, down to ey +
        // 9s. At s = 3.2 and lids = 0.5 the edge is exactly ey, covering the upper half.
        const float edge = ey - 9 * s + 18 * s * lids;
        // Everything above the edge and inside the white is shaded as the lid.
        Fill(
            c, [&](float x, float y) { return std::max(sclera(x, y) - 0.5f, y - edge); }, P::iceShade);
        // A dark band 1.1s to either side of the edge, again clipped to the white, marks the lid's
        // rim.
        Fill(
            c,
            [&](float x, float y) { return std::max(sclera(x, y) - 1.0f, std::fabs(y - edge) - 1.1f * s); },
            P::outline);
    }
}

// ---- 1: the eyes in the vat ----

struct EyesFrame
{
    // lids runs from 0 open to 1 closed; lookX and lookY go straight to Eye.
    float lids, lookX, lookY;
};

EyesFrame EyesAt(int f)
{
    // Frames 0–17 closed; 18–33 easing open to lids 0.05; 42–43 closed and 44–45 half shut. All
    // other frames fall through to nearly open.
    if (f < 18)
        return {1, 0, 0};
    if (f < 34)
        return {1 - EaseOut((f - 18) / 16.0f) * 0.95f, 0, 0.2f}; // slowly, sleepily
    if (f >= 42 && f < 46)
        return {f < 44 ? 1.0f : 0.5f, 0, 0}; // a blink
    // Through frame 49 the gaze is centred. Frames 50–55 look left and 56–63 look right; frames
    // 34–41 fall here too and stay centred.
    const float look = f < 50 ? 0 : (f < 56 ? -0.8f : 0.8f);
    return {0.05f, look, 0.1f};
}

Canvas EyesCell(int f)
{
    Canvas c(320, 180);
    // Fluid, darker below, with slow caustic bands.
    c.PaintArea(Whole(c),
                [&](float x, float y)
                {
                    // A diagonal sine band that shifts 0.25 radians per frame, giving moving
                    // caustics.
                    const float band = 0.5f + 0.5f * std::sin(x * 0.045f + y * 0.02f + f * 0.25f);
                    Rgba base = Mix(C::vatFluid, C::vatDeep, y / 180.0f);
                    // The bands are strongest at the top and vanish at the bottom edge.
                    return Mix(base, C::vatGlow, 0.08f * band * (1 - y / 180.0f));
                });
    Glow(c, 160, -20, 150, C::vatGlow, 0.35f);
    // The specimen: a pale rounded block, just visible, drifting a little.
    const float drift = 2 * std::sin(f * 2 * pi / 64);
    Fill(
        c, [&](float x, float y) { return RoundBoxDistance(x, y, 160, 104 + drift, 92, 70, 26); },
        WithAlpha(CharacterPalette::iceDeep, 0.85f));
    Fill(
        c, [&](float x, float y) { return RoundBoxDistance(x, y, 160, 104 + drift, 86, 64, 22); },
        WithAlpha(CharacterPalette::ice, 0.55f));
    const EyesFrame e = EyesAt(f);
    // Tied to 1 − lids, so the frost glow is absent while the eyes are shut and brightest when
    // open.
    Glow(c, 160, 92 + drift, 90, CharacterPalette::frost, 0.25f * (1 - e.lids));
    for (float ex : {128.0f, 192.0f})
        Eye(c, ex, 92 + drift, 3.2f, e.lids, e.lookX, e.lookY);
    // Bubbles rise through the whole loop.
    Rng rng(777);
    // The fixed seed gives every frame the same 26 bubbles. Each frame only changes their height,
    // so the four Range calls per bubble must stay in this order.
    for (int i = 0; i < 26; ++i)
    {
        const float x0 = rng.Range(10, 310), speed = rng.Range(1.5f, 4.0f), r = rng.Range(1.5f, 5.5f);
        const float start = rng.Range(0, 180);
        // The +400 keeps the fmod argument positive, since f × speed reaches at most 63 × 4 = 252.
        // Heights wrap over a 200 px span from −10 to 190, so bubbles enter below the cell and
        // leave above it.
        const float y = std::fmod(start + 400 - f * speed, 200.0f) - 10;
        const float x = x0 + 3 * std::sin(y * 0.08f + i);
        Disc(c, x, y, r, WithAlpha(C::glass, 0.35f));
        Disc(c, x - r * 0.35f, y - r * 0.35f, r * 0.35f, WithAlpha(Hex(0xFFFFFF), 0.7f));
    }
    // The glass wall: highlight streaks at both sides.
    Rect(c, 14, 0, 22, 180, WithAlpha(C::glass, 0.18f));
    // Drawn last, so the streaks lie over the bubbles and the specimen.
    Rect(c, 290, 0, 294, 180, WithAlpha(C::glass, 0.12f));
    return c;
}

void MakeEyes(ImageWriter& out)
{
    std::vector<Canvas> cells;
    for (int f = 0; f < 64; ++f)
        cells.push_back(EyesCell(f));
    // The 64 cells are assembled into an 8 x 8 grid, and "8 x 8" is handed to Save with the path.
    out.Save(AssembleSheet(cells, 8, 8), folder + "CutScene_01_Eyes.png", "8 x 8");
}

// ---- shared pieces of the stills ----

void Vat(Canvas& c, float cx, float floorY, float w, float h, bool withSpecimen)
{
    // From the floor up: a 24 px base, the fluid column, and a lid reaching 20 px above the top.
    const float top = floorY - h;
    Rect(c, cx - w / 2 - 10, floorY - 24, cx + w / 2 + 10, floorY, C::steel, 4);
    Rect(c, cx - w / 2 - 6, top - 20, cx + w / 2 + 6, top + 4, C::steel, 4);
    Rect(c, cx - w / 2, top, cx + w / 2, floorY - 24, WithAlpha(C::vatFluid, 0.9f), 6);
    Glow(c, cx, top + h * 0.45f, w * 1.2f, C::vatGlow, 0.35f);
    if (withSpecimen)
    {
        SolidPose pose;
        pose.lookX = 0.2f;
        Canvas body = DrawSolid(pose);
        // Centred with half the 150 px cell width. The cell's bottom edge, where the feet are,
        // lands at floorY − 34, 10 px above the base, and the body is drawn at 0.9 alpha.
        c.Draw(body, static_cast<int>(cx - 75), static_cast<int>(floorY - 24 - 110), {1, 1, 1, 0.9f});
    }
    // Fixed bubble positions come from multiples of 37 and 53 taken modulo the tank size. w must
    // exceed 20 and h 60 for the divisors to be positive, and radii cycle 2, 3, 4.
    for (int i = 0; i < 8; ++i)
        Disc(c, cx - w / 2 + 12 + (i * 37) % static_cast<int>(w - 20),
             top + 20 + (i * 53) % static_cast<int>(h - 60), 2 + i % 3, WithAlpha(C::glass, 0.4f));
    // A thin vertical highlight down the left of the glass.
    Rect(c, cx - w / 2 + 6, top + 6, cx - w / 2 + 12, floorY - 30, WithAlpha(C::glass, 0.35f));
    // Pipes into the lid.
    for (float side : {-1.0f, 1.0f})
    {
        // Each pipe rises 40 px above the lid, then turns 80 px outward on its side.
        std::vector<Point> pipe{{cx + side * w * 0.3f, top - 20},
                                {cx + side * w * 0.3f, top - 60},
                                {cx + side * (w * 0.3f + 80), top - 60}};
        // A 7 px dark stroke under a 4.5 px steel one leaves a 2.5 px dark rim.
        Fill(
            c, [&](float x, float y) { return PolylineDistance(x, y, pipe, 7); }, C::steelDark);
        Fill(
            c, [&](float x, float y) { return PolylineDistance(x, y, pipe, 4.5f); }, C::steel);
    }
}

// A monitor showing one of the three states of matter.
void Monitor(Canvas& c, float x, float y, int state)
{
    Rect(c, x - 40, y - 30, x + 40, y + 30, C::steelDark, 4);
    Rect(c, x - 34, y - 24, x + 34, y + 24, C::screen, 2);
    Glow(c, x, y, 50, C::vatGlow, 0.15f);
    // State 0 is ice (a rounded square), 1 is water (a drop) and any other value is vapour (three
    // puffs).
    const Rgba icon =
        state == 0 ? CharacterPalette::ice : (state == 1 ? CharacterPalette::water : CharacterPalette::steam);
    if (state == 0)
        Rect(c, x - 12, y - 12, x + 12, y + 12, icon, 3);
    else if (state == 1)
        Fill(
            c,
            [&](float px, float py)
            {
                // A circle joined with a triangle pointing up makes the drop.
                return std::min(CircleDistance(px, py, x, y + 4, 11),
                                PolygonDistance(px, py, {{x - 9, y - 1}, {x, y - 18}, {x + 9, y - 1}}));
            },
            icon);
    else
        for (float dx : {-9.0f, 0.0f, 9.0f})
            Disc(c, x + dx, y + (dx == 0 ? -4 : 3), 9, icon);
    // A reading line under the icon, a different length on each screen.
    Rect(c, x - 28, y + 17, x - 28 + 20 + 14 * state, y + 20, WithAlpha(C::vatGlow, 0.6f));
}

void Scientist(Canvas& c, float x, float floorY)
{
    // The legs, then the coat over them, head, hair band, clipboard and glasses. Each later piece
    // covers the earlier ones.
    Rect(c, x - 7, floorY - 40, x - 1, floorY, C::steelDark, 2);
    Rect(c, x + 1, floorY - 40, x + 7, floorY, C::steelDark, 2);
    Rect(c, x - 16, floorY - 100, x + 16, floorY - 34, C::coat, 6);
    Disc(c, x, floorY - 114, 14, C::skin);
    Rect(c, x - 14, floorY - 130, x + 14, floorY - 118, Hex(0x5A3A22), 6);
    Rect(c, x - 28, floorY - 86, x - 12, floorY - 64, Hex(0xC9B27A), 2);                   // clipboard
    Rect(c, x - 10, floorY - 118, x - 2, floorY - 112, WithAlpha(Hex(0xBFE8FF), 0.8f), 2); // glasses
}

void LabRoom(Canvas& c, float floorY)
{
    // Pillars every 56 px start at y 20. The floor and its seams every 44 px fill from floorY to
    // the bottom edge.
    c.VerticalGradient(C::wall, Scaled(C::wall, 0.7f));
    for (int i = 0; i < 12; ++i)
        Rect(c, i * 56.0f, 20, i * 56.0f + 3, floorY, WithAlpha(C::steelDark, 0.6f));
    Rect(c, 0, floorY, static_cast<float>(c.Width()), static_cast<float>(c.Height()), C::floorTile);
    for (int i = 0; i < 16; ++i)
        Rect(c, i * 44.0f, floorY, i * 44.0f + 2, static_cast<float>(c.Height()), Scaled(C::floorTile, 0.7f));
}

void Soldier(Canvas& c, float x, float floorY, float scale, Rgba tint, bool crouch)
{
    const float s = scale;
    // Crouching lowers the hip from 40 to 24 units above the floor. The torso, head and rifle hang
    // from the hip, so the whole figure drops with it.
    const float hip = floorY - (crouch ? 24 : 40) * s;
    Rect(c, x - 8 * s, hip, x - 2 * s, floorY, tint, 2 * s);
    Rect(c, x + 2 * s, hip, x + 8 * s, floorY, tint, 2 * s);
    Rect(c, x - 13 * s, hip - 44 * s, x + 13 * s, hip + 4 * s, tint, 5 * s);
    Disc(c, x, hip - 54 * s, 10 * s, tint);
    // A circle cut to the part above hip − 55s, a dome a little larger than the head.
    Fill(
        c,
        [&](float px, float py)
        { return std::max(CircleDistance(px, py, x, hip - 56 * s, 13 * s), py - (hip - 55 * s)); },
        Scaled(tint, 0.8f)); // helmet
    Fill(
        c,
        [&](float px, float py) {
            // The rifle runs diagonally from the hip up past the chest's right side.
            return SegmentDistance(px, py, {x - 10 * s, hip - 30 * s}, {x + 30 * s, hip - 40 * s}, 2.5f * s);
        },
        Scaled(tint, 0.6f)); // rifle
}

void MakeLab(ImageWriter& out)
{
    Canvas c(640, 360);
    const float floorY = 300;
    LabRoom(c, floorY);
    Glow(c, 320, 40, 260, Hex(0xCFEFFF), 0.12f);
    Vat(c, 320, floorY, 200, 230, true);
    Monitor(c, 80, 120, 0);
    Monitor(c, 80, 190, 1);
    Monitor(c, 170, 150, 2);
    // The desk is drawn after the monitors; its top at y 230 lies below the lowest screen, which
    // ends at 220.
    Rect(c, 40, 230, 210, 250, C::steel, 3); // desk
    Scientist(c, 500, floorY);
    // Warning stripes at the foot of the vat.
    for (int i = 0; i < 10; ++i)
        c.FillShape(
            {200, floorY, 440, floorY + 12},
            [&](float x, float y)
            {
                // Ten slanted quads 22 px apart, spanning x 212 to 429, all inside the 200–440
                // fill box.
                return PolygonDistance(x, y,
                                       {{220.0f + i * 22, floorY},
                                        {231.0f + i * 22, floorY},
                                        {223.0f + i * 22, floorY + 10},
                                        {212.0f + i * 22, floorY + 10}});
            },
            Hex(0xE2C040));
    out.Save(c, folder + "CutScene_02_Lab.png");
}

void MakeEstablishingShot(ImageWriter& out)
{
    Canvas c(640, 360);
    c.VerticalGradient(C::night, Hex(0x14263A));
    // Fixed seed, so the star field is the same on every run.
    Rng rng(99);
    for (int i = 0; i < 60; ++i)
        Disc(c, rng.Range(0, 640), rng.Range(0, 170), rng.Range(0.5f, 1.3f),
             WithAlpha(Palette::foam, rng.Range(0.3f, 0.9f)));
    Disc(c, 560, 60, 18, Hex(0xF4E3B0));
    // Searchlights sweep from the roof.
    for (float angle : {-0.5f, 0.35f})
    {
        // Angles are measured from straight up. The negative beam starts at x 210 and leans left;
        // the positive one starts at x 430 and leans right.
        const Point from{angle < 0 ? 210.0f : 430.0f, 140};
        const Point to{from.x + 420 * std::sin(angle), from.y - 420 * std::cos(angle)};
        c.PaintArea(Whole(c),
                    [&](float x, float y)
                    {
                        // The beam's half width grows from 6 px at the source to 66 px at 420 px.
                        // Its alpha also fades along the length and is zero from 420 px on.
                        const float d = SegmentDistance(x, y, from, to, 0);
                        const float along = std::hypot(x - from.x, y - from.y) / 420;
                        return WithAlpha(Hex(0xF8F3D0),
                                         0.22f * Clamp01(1 - d / (6 + 60 * along)) * Clamp01(1 - along));
                    });
    }
    // The lab: a long block with lit windows and a dome.
    Rect(c, 150, 140, 490, 280, Hex(0x1A2430));
    // The dome's lower half is covered when the building block overlaps it, leaving a semicircle
    // on the roof.
    Disc(c, 320, 140, 60, Hex(0x1F2C3A));
    // A window stays dark where (row × 7 + col × 3) is a multiple of 5. On row 0, columns 0 and 5
    // are dark.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 10; ++col)
            if ((row * 7 + col * 3) % 5 != 0)
                Rect(c, 165 + col * 32.0f, 160 + row * 36.0f, 183 + col * 32.0f, 178 + row * 36.0f,
                     WithAlpha(C::vatGlow, 0.75f));
    // Ground from y 280, where the building's base ends.
    Rect(c, 0, 280, 640, 360, Hex(0x0B1410));
    // The fence, and the soldiers in front of it.
    for (int i = 0; i < 33; ++i)
        Rect(c, i * 20.0f, 250, i * 20.0f + 2, 300, Hex(0x56606A));
    Rect(c, 0, 256, 640, 258, Hex(0x56606A));
    Rect(c, 0, 276, 640, 278, Hex(0x56606A));
    // Odd soldiers use the darker olive, stand 10 px higher and are shifted 12 px right, giving
    // two staggered ranks.
    for (int i = 0; i < 6; ++i)
        Soldier(c, 70 + i * 95.0f + (i % 2) * 12, 350 - (i % 2) * 10, 1.3f, i % 2 ? C::oliveDark : C::olive,
                false);
    out.Save(c, folder + "CutScene_03_EstablishingShot.png");
}

// The charge: a dark box with a red countdown.
void Charge(Canvas& c, float x, float y, float s, bool lit)
{
    // The casing is 44s by 28s, with a dark display panel set into it.
    Rect(c, x - 22 * s, y - 14 * s, x + 22 * s, y + 14 * s, Hex(0x2B2B2B), 3 * s);
    Rect(c, x - 14 * s, y - 8 * s, x + 14 * s, y + 2 * s, Hex(0x120505), 2 * s);
    // Four digit bars 6.5s apart are bright when lit and dimmed to 0.4 otherwise.
    for (int d = 0; d < 4; ++d)
        Rect(c, x - 12 * s + d * 6.5f * s, y - 6 * s, x - 8 * s + d * 6.5f * s, y,
             lit ? C::alarm : Scaled(C::alarm, 0.4f));
    // Two coloured terminals below the display, the left one red and the right one blue.
    for (float dx : {-16.0f, 16.0f})
        Rect(c, x + dx * s - 3 * s, y + 4 * s, x + dx * s + 3 * s, y + 12 * s,
             dx < 0 ? Hex(0xC43A2E) : Hex(0x2E5FC4));
    if (lit)
        Glow(c, x, y - 3 * s, 30 * s, C::alarm, 0.5f);
}

void MakeInfiltration(ImageWriter& out)
{
    Canvas c(640, 360);
    const float floorY = 310;
    LabRoom(c, floorY);
    // A red wash from 0.10 alpha at the top to 0.18 at the bottom.
    c.PaintArea(Whole(c), [&](float, float y) { return WithAlpha(C::alarm, 0.10f + 0.08f * (y / 360)); });
    Glow(c, 600, 30, 120, C::alarm, 0.5f);
    Disc(c, 600, 30, 10, C::alarm);
    Vat(c, 420, floorY, 180, 250, false);
    // At scale 1.6 the charge spans y 243.6 to 288.4, across the base of the vat at floorY − 24.
    Charge(c, 420, floorY - 44, 1.6f, true);
    // A forced door behind, and the soldier kneeling at the vat.
    Rect(c, 40, 120, 150, floorY, Hex(0x0A0F14), 4);
    Fill(
        c,
        [&](float x, float y) {
            // The open door leaf, angled out from the dark doorway's right edge.
            return PolygonDistance(x, y, {{150, 120}, {190, 140}, {190, floorY - 6}, {150, floorY}});
        },
        C::steel);
    Soldier(c, 300, floorY, 2.0f, C::olive, true);
    out.Save(c, folder + "CutScene_04_Infiltration.png");
}

// ---- 5: the explosion ----

constexpr int kExplosionFrames = 118;

void DebrisOfMatter(Canvas& c, float t)
{
    // The experiment scatters in all three forms: ice, drops and puffs of vapour.
    Rng rng(5150);
    // The fixed seed keeps each piece on the same path in every frame. All four Range calls per
    // piece run whatever the kind, so the sequence never shifts; 14 pieces are of each kind.
    for (int i = 0; i < 42; ++i)
    {
        // Angles from −π to 0.15 point mostly upward, since y grows downward. The 90 t² term then
        // pulls each piece down like gravity.
        const float angle = rng.Range(-pi, 0.15f), speed = rng.Range(60, 170), spin = rng.Range(-6, 6);
        const int kind = i % 3;
        const float x = 128 + std::cos(angle) * speed * t;
        const float y = 100 + std::sin(angle) * speed * t + 90 * t * t;
        const float size = rng.Range(2.5f, 5.5f);
        // Full strength until t = 0.6. Because the caller caps t at 1.5, fade bottoms out at 0.1
        // and the debris stays faintly visible.
        const float fade = Clamp01(1.6f - t);
        if (kind == 0)
        {
            // The ice block turns by spin × t; the pixel is rotated into the block's frame before
            // the box test.
            const float a = spin * t, ca = std::cos(a), sa = std::sin(a);
            Fill(
                c,
                [&](float px, float py)
                {
                    const float u = (px - x) * ca + (py - y) * sa, v = -(px - x) * sa + (py - y) * ca;
                    return RoundBoxDistance(u, v, 0, 0, size, size, 1);
                },
                WithAlpha(CharacterPalette::ice, fade));
        }
        else if (kind == 1)
            Disc(c, x, y, size * 0.8f, WithAlpha(CharacterPalette::water, fade));
        else
            Disc(c, x, y, size * (1 + t), WithAlpha(CharacterPalette::steam, 0.6f * fade));
    }
}

// Frames 0–9 show the countdown, 10–15 the white flash, and 16 onward the fire, smoke and debris.
// From frame 100 the survivor fades in.
Canvas ExplosionCell(int f, const Canvas& survivor)
{
    Canvas c(256, 144);
    c.VerticalGradient(Hex(0x121820), Hex(0x0A0D10));
    Rect(c, 0, 112, 256, 144, Hex(0x1A2028));
    if (f < 10)
    {
        // The vat, and the charge counting down.
        Rect(c, 98, 30, 158, 108, WithAlpha(C::vatFluid, 0.9f), 4);
        Glow(c, 128, 70, 70, C::vatGlow, 0.3f);
        // The display alternates every two frames: lit on 0–1, dark on 2–3, and so on.
        Charge(c, 128, 100, 0.8f, (f / 2) % 2 == 0);
        return c;
    }
    // Frame 16 is t = 0.1 and frame 117 is t ≈ 1.78.
    const float t = (f - 10) / 60.0f; // 0 at the blast, 1 when the fire is spent
    if (f < 16)
    {
        // The white disc grows 40 px a frame, from 20 to 220, while the background shifts from
        // white toward fireHot.
        const float r = 20 + (f - 10) * 40.0f;
        c.Clear(Mix(Hex(0xFFFFFF), C::fireHot, (f - 10) / 6.0f));
        Disc(c, 128, 100, r, Hex(0xFFFFFF));
        return c;
    }
    // Reaches its full 120 px radius at t ≈ 0.71, around frame 53, and stays there.
    const float fireR = 30 + 90 * EaseOut(std::min(t * 1.4f, 1.0f));
    // 1 until t ≈ 0.18 and 0 from t ≈ 1.09, around frame 75. The glow and the fire lobes' radii
    // scale with it, so the fire shrinks away.
    const float heat = Clamp01(1.2f - t * 1.1f);
    Glow(c, 128, 100, fireR * 1.6f, C::fire, 0.6f * heat);
    // Billowing smoke, then the fireball's lobes inside it.
    Rng rng(808);
    for (int i = 0; i < 14; ++i)
    {
        const float a = rng.Range(0, 2 * pi), d = rng.Range(0.2f, 0.9f) * fireR;
        const float x = 128 + std::cos(a) * d, y = 100 + std::sin(a) * d * 0.7f - 40 * t;
        Disc(c, x, y, fireR * 0.35f, WithAlpha(C::smoke, Clamp01(0.9f - t * 0.5f)));
    }
    for (int i = 0; i < 9; ++i)
    {
        const float a = rng.Range(0, 2 * pi), d = rng.Range(0.0f, 0.5f) * fireR;
        const float x = 128 + std::cos(a) * d, y = 100 + std::sin(a) * d * 0.6f - 30 * t;
        Disc(c, x, y, fireR * 0.3f * heat, WithAlpha(Mix(C::fireHot, C::fire, Clamp01(t * 2)), heat));
    }
    DebrisOfMatter(c, std::min(t, 1.5f));
    if (f >= kExplosionFrames - 18)
    {
        // The smoke has cleared: a small block of ice lies in the rubble and blinks.
        const int k = f - (kExplosionFrames - 18);
        // The first survivor frame has k = 0 and is invisible; it is fully opaque by k = 6, frame
        // 106. It is centred on x 128 with its bottom at y 116, 4 px below the top of the ground.
        c.Draw(survivor, 128 - survivor.Width() / 2, 116 - survivor.Height(), {1, 1, 1, Clamp01(k / 6.0f)});
    }
    return c;
}

void MakeExplosion(ImageWriter& out)
{
    SolidPose open;
    open.lookX = -0.4f;
    SolidPose shut = open;
    shut.lids = 1;
    // Shrinking by 3 turns the 150 x 100 character cell into a 50 x 33 block.
    const Canvas survivorOpen = Shrunk(DrawSolid(open), 3);
    const Canvas survivorShut = Shrunk(DrawSolid(shut), 3);
    std::vector<Canvas> cells;
    for (int f = 0; f < 11 * 11; ++f)
    {
        // The 11 x 11 grid has 121 cells, but only 118 frames exist. The last three cells stay
        // blank at full cell size, so the grid keeps its layout.
        if (f >= kExplosionFrames)
        {
            cells.emplace_back(256, 144);
            continue;
        }
        // The last row (8 frames, the end of the sheet) blinks once.
        const bool blink = f == kExplosionFrames - 4 || f == kExplosionFrames - 3;
        cells.push_back(ExplosionCell(f, blink ? survivorShut : survivorOpen));
    }
    // Frames run along the rows from the top; the bottom row plays only its first 8 cells.
    out.Save(AssembleSheet(cells, 11, 11), folder + "CutScene_05_Explosion.png", "11 x 11");
}
} // namespace

void MakeCutScenes(ImageWriter& out)
{
    // Each slide builds its own canvas and saves its own file; none reads another's result.
    MakeEyes(out);
    MakeLab(out);
    MakeEstablishingShot(out);
    MakeInfiltration(out);
    MakeExplosion(out);
}
} // namespace GenImages
