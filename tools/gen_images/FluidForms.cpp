// The player's liquid and gas forms, the same character as the solid one (its eyes, outline and palette):
// the liquid is a translucent water blob in 150 x 150 cells whose bottom edge sits on the body's floor
// line (the body box is 50 x 50 in the middle of the quad), the gas a soft steam puff ("Particle_Gas.png",
// 32 x 32) and the eyes that float in the cloud ("gas_eyes.png", 50 x 50, drawn 25 x 25).
#include "tools/gen_images/CharacterArt.h"
#include "tools/gen_images/Generators.h"
#include "tools/gen_images/Shapes.h"
#include "tools/gen_images/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace GenImages
{
namespace
{
// Tau built from this constant drives the ripple, splash arcs and loop phases below; only its
// value times 2 or 1 is used.
constexpr float pi = 3.14159265f;
// Every liquid frame is a square canvas of this many pixels, and every shape is filled over this
// whole area.
constexpr int cell = 150;
// The body box's bottom edge in the cell (y down): the quad is centred on a 50-unit box.
constexpr float floorY = 100.0f;
// At stretch 1 the blob is 68 pixels wide and 44 tall; poses scale these half sizes by stretchX
// and stretchY.
constexpr float blobHalfWidth = 34.0f;
constexpr float blobHalfHeight = 22.0f;

namespace P = CharacterPalette;

// The water is blended toward this colour toward the floor, and it also fills the eyelids' partner
// shades.
const Rgba waterDeep = Hex(0x23648E);
const Rgba waterLight = Hex(0x8FD3F0);

// One drawing of the liquid form. Offsets in pixels (y down).
struct LiquidPose
{
    // Pixel offsets of the blob's centre; with dy 0 the bottom edge rests on floorY.
    float dx = 0, dy = 0;
    // Multipliers on the half sizes; many poses pair a taller stretchY with a narrower stretchX so
    // the blob keeps a similar bulk.
    float stretchX = 1, stretchY = 1;
    float lean = 0; // the top leans toward the facing (pixels at the crown)
    float wave = 0; // phase of the ripple over the surface
    float waveHeight = 1.5f;
    // Pupil offset in units of the eye: lookX 1 moves the pupil 2.4 px right, lookY 1 moves it 4
    // px down, both times eyeScale.
    float lookX = 0.6f, lookY = 0;
    float eyeShift = 0; // 0 facing right, -1 facing left
    // 0 leaves the eye open, 0.5 lowers the lid to the eye's middle, 1 or more covers it fully.
    float lids = 0;
    float eyeScale = 1;
    float mouth = 0;  // 0 closed, 1 wide open (the spit)
    float cheeks = 0; // 0..1 puffed (the spit's wind-up)
    float splash = 0; // 0..1 droplets thrown out sideways (the landing)
    float shards = 0; // 0..1 ice flying out of the mouth
    float vapour = 0; // 0..1 steam rising off the body (the death)
    // Multiplies every body and face colour; below 0.02 the body and face are skipped but splash,
    // shards and vapour still draw.
    float alpha = 1;
    // Adds a circle above the crown, at 0.9 of the half height, that merges into the dome to make
    // a point.
    bool teardrop = false; // pointed crown while falling
};

// Holds the pose by reference, so a Blob must not outlive the LiquidPose it is built from.
struct Blob
{
    const LiquidPose& pose;
    float cx, cy, hx, hy;

    // The blob's signed distance: a soft dome whose surface ripples and whose crown leans.
    float Distance(float x, float y, float grow = 0) const
    {
        // At y = cy + hy (the floor) up is 0; at y = cy - hy (the crown) it is 1; outside the box
        // it is clamped.
        const float up = std::clamp((cy + hy - y) / (2 * hy), 0.0f, 1.0f); // 0 at the floor, 1 at the crown
        // Shearing x by lean times up squared keeps the floor edge fixed and moves the crown by
        // the full lean, curving the side.
        const float sx = x - pose.lean * up * up;
        // grow widens the half sizes and corner radius alike, so grow 2.5 describes the same blob
        // 2.5 px bigger all round.
        float d = RoundBoxDistance(sx, y, cx, cy, hx + grow, hy + grow, std::min(hx, hy) * 0.95f + grow);
        if (pose.teardrop)
        {
            const float tip = CircleDistance(sx, y, cx, cy - hy * 0.9f, hx * 0.35f + grow);
            d = std::min(d, tip);
        }
        // The ripple is scaled by up so it fades out at the floor, keeping the bottom edge flat on
        // floorY.
        const float ripple = pose.waveHeight * std::sin(0.22f * (sx - cx) + pose.wave) * up;
        return d + ripple;
    }
};

// Scales the colour's own alpha instead of replacing it, so half-transparent colours stay half as
// strong again.
Rgba Faded(Rgba c, float alpha)
{
    return WithAlpha(c, c.a * alpha);
}

// The shape is the blob grown or shrunk by grow; the colour is faded by the pose's alpha.
void FillBlob(Canvas& c, const Blob& b, float grow, Rgba colour)
{
    c.FillShape(
        {0, 0, cell, cell}, [&](float x, float y) { return b.Distance(x, y, grow); },
        Faded(colour, b.pose.alpha));
}

void DrawBody(Canvas& c, const Blob& b)
{
    const float a = b.pose.alpha;
    // The outline is the blob grown by 2.5 px and is laid down before the water so it shows as a
    // rim round it.
    FillBlob(c, b, 2.5f, P::outline);
    // Water, darker toward the floor, translucent so whatever is behind shows a little.
    c.PaintArea({0, 0, cell, cell},
                [&](float x, float y)
                {
                    const float d = b.Distance(x, y);
                    // Pixels more than half a pixel outside the blob stay empty.
                    if (d > 0.5f)
                        return Rgba{};
                    // depth is 0 at the crown and 1 at the floor, so the bottom is mixed at most
                    // 80% toward waterDeep.
                    const float depth = std::clamp((y - (b.cy - b.hy)) / (2 * b.hy), 0.0f, 1.0f);
                    Rgba w = Mix(P::water, waterDeep, depth * 0.8f);
                    // The clamp gives a one-pixel soft edge: alpha is full at d = -0.5 and falls
                    // to 0 at d = 0.5, before the 0.82 translucency.
                    return WithAlpha(w, 0.82f * a * std::clamp(0.5f - d, 0.0f, 1.0f));
                });
    // A lit rim along the crown and a glint, as on the solid's ice.
    c.FillShape(
        {0, 0, cell, cell},
        [&](float x, float y)
        {
            // This keeps the points between 3 and 6.5 px inside the edge, a 3.5 px band following
            // the outline.
            const float ring = std::max(b.Distance(x, y, -3.0f), -b.Distance(x, y, -6.5f));
            // The band is cut to the part above cy - 0.15 hy, so only the crown side is lit.
            return std::max(ring, y - (b.cy - b.hy * 0.15f));
        },
        Faded(WithAlpha(waterLight, 0.8f), a));
    // The glint sits on the left of the crown and follows half the lean, so it stays on the body
    // when it sways.
    const float gx = b.cx - b.hx * 0.55f + b.pose.lean * 0.5f;
    const float gy = b.cy - b.hy * 0.45f;
    c.FillShape(
        {0, 0, cell, cell},
        [&](float x, float y) { return RoundBoxDistance(x, y, gx, gy, 3.0f, 5.5f, 3.0f); },
        Faded(WithAlpha(P::frost, 0.9f), a));
    c.FillShape(
        {0, 0, cell, cell}, [&](float x, float y) { return CircleDistance(x, y, gx + 2, gy + 9, 1.6f); },
        Faded(WithAlpha(P::frost, 0.8f), a));
    // Bubbles inside.
    const float bubbles[3][3] = {{0.35f, 0.45f, 2.4f}, {-0.15f, 0.6f, 1.6f}, {0.55f, 0.1f, 1.3f}};
    for (const auto& bubble : bubbles)
    {
        const float bx = b.cx + bubble[0] * b.hx;
        // Each bubble bobs up to 3 px with the ripple phase, offset by its x position so they do
        // not move in step.
        const float by = b.cy + bubble[1] * b.hy - 3 * std::sin(b.pose.wave + bubble[0] * 5);
        c.FillShape(
            {0, 0, cell, cell}, [&](float x, float y) { return CircleDistance(x, y, bx, by, bubble[2]); },
            Faded(WithAlpha(waterLight, 0.7f), a));
    }
}

void DrawEye(Canvas& c, const LiquidPose& p, float ex, float ey, float s)
{
    const Box all{0, 0, cell, cell};
    // The sclera is 12.4 x 17 px at scale 1 with nearly round corners.
    auto sclera = [&](float x, float y) { return RoundBoxDistance(x, y, ex, ey, 6.2f * s, 8.5f * s, 6 * s); };
    c.FillShape(
        all, [&](float x, float y) { return sclera(x, y) - 1.8f; }, Faded(P::outline, p.alpha));
    c.FillShape(all, sclera, Faded(P::eyeWhite, p.alpha));
    const float px = ex + p.lookX * 2.4f * s;
    const float py = ey + p.lookY * 4.0f * s;
    // Intersecting with the sclera clips the pupil so an extreme look never leaves the eye.
    c.FillShape(
        all, [&](float x, float y) { return std::max(sclera(x, y), CircleDistance(x, y, px, py, 3.9f * s)); },
        Faded(P::pupil, p.alpha));
    c.FillShape(
        all, [&](float x, float y) { return CircleDistance(x, y, px + 1.3f * s, py - 1.6f * s, 1.3f * s); },
        Faded(P::eyeWhite, p.alpha));
    if (p.lids > 0)
    {
        // The lid edge runs from the eye's top (ey - 9s) at lids 0 to its bottom (ey + 9s) at lids
        // 1; lids 0.5 puts it on ey.
        const float edge = ey - 9 * s + 18 * s * std::min(p.lids, 1.0f);
        // Fills the eye above the edge in water colour, so the lid seems to be the body closing
        // over it.
        c.FillShape(
            all, [&](float x, float y) { return std::max(sclera(x, y) - 0.5f, y - edge); },
            Faded(P::water, p.alpha));
        // A 2.2 px dark line along the lid edge, kept just inside the sclera.
        c.FillShape(
            all, [&](float x, float y) { return std::max(sclera(x, y) - 1.0f, std::fabs(y - edge) - 1.1f); },
            Faded(P::outline, p.alpha));
    }
}

void DrawFace(Canvas& c, const Blob& b)
{
    const LiquidPose& p = b.pose;
    const float ey = b.cy - b.hy * 0.3f;
    // With eyeShift 0 the eyes sit at cx + 8 ± 8.5; eyeShift -1 moves them to cx - 8, mirroring
    // them for the left-facing side.
    const float base = b.cx + 8 + p.eyeShift * 16 + p.lean * 0.6f;
    for (float ex : {base - 8.5f, base + 8.5f})
        DrawEye(c, p, ex, ey, p.eyeScale);
    // Turning frames with eyeShift between 0 and -0.5 still count as facing right.
    const float facing = p.eyeShift < -0.5f ? -1.0f : 1.0f;
    const Box all{0, 0, cell, cell};
    if (p.mouth > 0)
    {
        // The mouth sits 16 px ahead of the eyes' centre, and grows from 6 x 4 px closed to 12 x
        // 12 px at mouth 1.
        const float mx = base + facing * 16;
        const float my = ey + 12;
        c.FillShape(
            all,
            [&](float x, float y)
            { return RoundBoxDistance(x, y, mx, my, 3 + 3 * p.mouth, 2 + 4 * p.mouth, 3); },
            Faded(P::outline, p.alpha));
    }
    else
    {
        // Without an open mouth a cheek blush is drawn 14 px left of the eyes' centre; cheeks 1
        // raises its alpha from 0.35 to 0.75.
        c.FillShape(
            all, [&](float x, float y) { return CircleDistance(x, y, base - 14, ey + 9, 3.2f); },
            Faded(WithAlpha(P::cheek, 0.35f + 0.4f * p.cheeks), p.alpha));
    }
}

void DrawSplash(Canvas& c, const Blob& b)
{
    const float t = b.pose.splash;
    if (t <= 0)
        return;
    for (int i = 0; i < 6; ++i)
    {
        // Even droplets go left and odd ones right; i / 2 is integer division, giving pairs 0, 1
        // and 2 that reach further and start lower.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float reach = (18 + 6 * (i / 2)) * t;
        const float x = b.cx + side * (b.hx + reach);
        const float y =
            floorY - 6 - 22 * std::sin(pi * std::min(t * (1.0f + 0.2f * (i / 2)), 1.0f)) + 4 * (i / 2);
        // Droplets shrink as the splash runs: pair 2 at t = 1 gives radius 0 and is skipped, pair
        // 1 gives 1.
        const float r = 4.0f - (i / 2) - 2.0f * t;
        if (r <= 0.3f)
            continue;
        c.FillShape(
            {0, 0, cell, cell}, [&](float px, float py) { return CircleDistance(px, py, x, y, r + 1.2f); },
            WithAlpha(P::outline, 0.9f * (1 - 0.5f * t)));
        c.FillShape(
            {0, 0, cell, cell}, [&](float px, float py) { return CircleDistance(px, py, x, y, r); },
            WithAlpha(waterLight, 0.9f * (1 - 0.5f * t)));
    }
}

void DrawShards(Canvas& c, const Blob& b)
{
    const float t = b.pose.shards;
    if (t <= 0)
        return;
    const float facing = b.pose.eyeShift < -0.5f ? -1.0f : 1.0f;
    // The shards start at the mouth's spot from DrawFace, 18 px ahead of the eyes' centre and 10
    // px below the eye line.
    const float ox = b.cx + 8 + b.pose.eyeShift * 16 + facing * 18;
    const float oy = b.cy - b.hy * 0.3f + 10;
    for (int i = 0; i < 5; ++i)
    {
        // Angles run from -0.94 to -0.06 radians, so with y pointing down the five shards fan
        // forward and upward.
        const float spread = (i - 2) * 0.22f;
        // Later shards travel further as t grows: at t = 1 shard 0 is 42 px out and shard 4 is 66.
        const float dist = 8 + t * (34 + 6 * i);
        const float x = ox + facing * dist * std::cos(spread - 0.5f);
        const float y = oy + dist * std::sin(spread - 0.5f);
        const float r = 4.5f - 0.4f * i;
        std::vector<Point> diamond{{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}};
        c.FillShape(
            {0, 0, cell, cell}, [&](float px, float py) { return PolygonDistance(px, py, diamond) - 1.2f; },
            WithAlpha(P::outline, 1 - 0.4f * t));
        c.FillShape(
            {0, 0, cell, cell}, [&](float px, float py) { return PolygonDistance(px, py, diamond); },
            WithAlpha(P::iceLight, 1 - 0.4f * t));
    }
}

void DrawVapour(Canvas& c, const Blob& b)
{
    const float t = b.pose.vapour;
    if (t <= 0)
        return;
    for (int i = 0; i < 5; ++i)
    {
        const float x = b.cx + (i - 2) * 12 + 4 * std::sin(t * 6 + i);
        // The puffs rise from 14 px above the floor by 40 to 56 px times t, at three different
        // speeds.
        const float y = floorY - 14 - t * (40 + 8 * (i % 3));
        const float r = 4 + 5 * t;
        c.FillShape(
            {0, 0, cell, cell}, [&](float px, float py) { return CircleDistance(px, py, x, y, r); },
            WithAlpha(P::steam, 0.55f * (1 - t * 0.7f)));
    }
}

Canvas DrawLiquid(const LiquidPose& pose)
{
    Canvas c(cell, cell);
    const float hx = blobHalfWidth * pose.stretchX;
    const float hy = blobHalfHeight * pose.stretchY;
    // cy = floorY - hy keeps the bottom edge on the floor line: at hy 22, cy is 78 and the bottom
    // is 100.
    const Blob b{pose, 75 + pose.dx, floorY - hy + pose.dy, hx, hy};
    // Splash goes under the body; shards and vapour come after and cover it.
    DrawSplash(c, b);
    if (pose.alpha > 0.02f)
    {
        DrawBody(c, b);
        DrawFace(c, b);
    }
    DrawShards(c, b);
    DrawVapour(c, b);
    return c;
}

using PoseAt = std::function<LiquidPose(int frame, int count)>;

void SaveSheet(ImageWriter& out, const std::string& file, int columns, int rows, const PoseAt& at)
{
    // The number of frames is the grid size, and it is passed to the pose function as n.
    const int played = columns * rows;
    std::vector<Canvas> cells;
    for (int i = 0; i < played; ++i)
        cells.push_back(DrawLiquid(at(i, played)));
    out.Save(AssembleSheet(cells, columns, rows), std::string(gameTextures) + file,
             std::to_string(columns) + " x " + std::to_string(rows));
}

// Frame i of n is i / n of a full turn, so the frame after the last would repeat frame 0: for n 4
// the phases are 0, pi/2, pi and 3pi/2.
float Phase(int i, int n)
{
    return 2 * pi * static_cast<float>(i) / static_cast<float>(n);
}

float Ramp(int i, int n)
{
    // Unlike Phase this reaches 1 on the last frame: for n 5 it gives 0, 0.25, 0.5, 0.75 and 1; a
    // single frame gets 1.
    return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
}

LiquidPose Wobbling(float t)
{
    LiquidPose p;
    // Height and width move in opposite directions, so the blob breathes taller and thinner, then
    // lower and wider.
    p.stretchY = 1 + 0.07f * std::sin(t);
    p.stretchX = 1 - 0.05f * std::sin(t);
    p.wave = t;
    return p;
}

void MakeLiquidMoves(ImageWriter& out)
{
    SaveSheet(out, "Liquid_Move.png", 4, 1,
              [](int i, int n)
              {
                  LiquidPose p;
                  const float t = Phase(i, n);
                  p.lean = 6 + 3 * std::sin(t);
                  p.stretchX = 1.08f + 0.08f * std::sin(t);
                  p.stretchY = 0.92f - 0.06f * std::sin(t);
                  p.wave = -2 * t;
                  p.waveHeight = 2.5f;
                  p.dx = 2 * std::sin(t);
                  return p;
              });
    SaveSheet(out, "Liquid_Land.png", 5, 1,
              [](int i, int n)
              {
                  // Indexed directly by frame, so the sheet must stay at five frames; stretchX = 2
                  // - squash makes frame 0 0.55 tall and 1.45 wide.
                  static const float squash[5] = {0.55f, 0.7f, 0.88f, 1.06f, 1.0f};
                  LiquidPose p;
                  p.stretchY = squash[i];
                  p.stretchX = 2 - squash[i];
                  // The splash grows from 0.25 on the first frame to 1 on the fifth.
                  p.splash = 0.25f + 0.75f * Ramp(i, n);
                  p.lids = i == 0 ? 0.5f : 0;
                  p.wave = static_cast<float>(i);
                  p.waveHeight = 3.0f - 0.5f * i;
                  return p;
              });
    SaveSheet(out, "Liquid_Fall.png", 4, 1,
              [](int i, int n)
              {
                  LiquidPose p;
                  const float t = Phase(i, n);
                  p.teardrop = true;
                  p.stretchY = 1.25f + 0.05f * std::sin(t);
                  p.stretchX = 0.82f - 0.03f * std::sin(t);
                  p.dy = -8;
                  p.lookY = 0.9f;
                  p.eyeScale = 1.1f;
                  p.wave = 2 * t;
                  p.waveHeight = 2.0f;
                  return p;
              });
    SaveSheet(out, "Liquid_Turn.png", 4, 1,
              [](int i, int n)
              {
                  LiquidPose p;
                  const float k = Ramp(i, n);
                  p.eyeShift = -k;
                  p.lookX = 0.6f - 1.2f * k;
                  p.stretchX = i == 1 || i == 2 ? 0.9f : 1.0f;
                  p.stretchY = i == 1 || i == 2 ? 1.08f : 1.0f;
                  p.wave = k * pi;
                  return p;
              });
}

void MakeLiquidIdles(ImageWriter& out)
{
    SaveSheet(out, "Liquid_Idle.png", 4, 3,
              [](int i, int n)
              {
                  LiquidPose p = Wobbling(Phase(i, n));
                  // A blink over frames 6 to 8 of twelve: half closed, closed, half closed.
                  p.lids = i == 7 ? 1.0f : (i == 6 || i == 8 ? 0.5f : 0.0f);
                  return p;
              });
    SaveSheet(out, "Liquid_Look_Down.png", 4, 1,
              [](int i, int n)
              {
                  LiquidPose p;
                  const float k = Ramp(i, n);
                  p.lookY = k;
                  p.lookX = 0.6f * (1 - k);
                  p.stretchY = 1 - 0.12f * k;
                  p.stretchX = 1 + 0.06f * k;
                  p.lean = 3 * k;
                  return p;
              });
    SaveSheet(out, "Liquid_Look_Idle.png", 4, 3,
              [](int i, int n)
              {
                  LiquidPose p = Wobbling(Phase(i, n));
                  p.stretchY *= 0.88f;
                  p.stretchX *= 1.06f;
                  p.lean = 3;
                  p.lookY = 1;
                  p.lookX = 0.3f * std::sin(Phase(i, n));
                  // One half blink on frame 9 while looking down.
                  p.lids = i == 9 ? 0.5f : 0.0f;
                  return p;
              });
}

void MakeLiquidSpecials(ImageWriter& out)
{
    // Wind-up over the top row, the spit and the recovery over the bottom row.
    SaveSheet(out, "Liquid_Special.png", 3, 2,
              [](int i, int)
              {
                  LiquidPose p;
                  if (i < 3)
                  {
                      // Over the top row k is 1/3, 2/3 and 1, so the wind-up peaks on the third
                      // frame.
                      const float k = static_cast<float>(i + 1) / 3;
                      p.stretchY = 1 + 0.15f * k;
                      p.stretchX = 1 + 0.08f * k;
                      p.lean = -4 * k;
                      p.cheeks = k;
                      p.lids = 0.25f * k;
                  }
                  else
                  {
                      // Over the bottom row k is 0, 0.5 and 1: the mouth closes from 1 to 0 while
                      // the shards advance 0.3, 0.65 and 1.
                      const float k = static_cast<float>(i - 3) / 2;
                      p.stretchY = 0.85f + 0.15f * k;
                      p.stretchX = 1.12f - 0.12f * k;
                      p.lean = 8 * (1 - k);
                      p.mouth = 1 - k;
                      p.shards = 0.3f + 0.35f * (i - 3);
                  }
                  return p;
              });
    // The blob spreads into a puddle and boils away.
    SaveSheet(out, "Liquid_Death.png", 3, 3,
              [](int i, int n)
              {
                  LiquidPose p;
                  const float k = Ramp(i, n);
                  p.stretchY = 1 - 0.7f * k;
                  p.stretchX = 1 + 0.9f * k;
                  p.lids = std::min(1.0f, 2 * k);
                  p.eyeScale = 1 - 0.3f * k;
                  p.vapour = k;
                  // Fading with k squared keeps the body solid early (0.79 at k 0.5) and leaves it
                  // at 0.15 on the last frame.
                  p.alpha = 1 - 0.85f * k * k;
                  p.wave = 3 * k;
                  p.waveHeight = 1.5f + 2 * k;
                  return p;
              });
}

// A soft round puff of steam, brighter in the middle.
void MakeGasParticle(ImageWriter& out)
{
    Canvas c(32, 32);
    c.PaintArea({0, 0, 32, 32},
                [](float x, float y)
                {
                    // The puff's radius is 15 px, one pixel inside the 32 px canvas, so it never
                    // touches the edge.
                    const float r = std::hypot(x - 16, y - 16) / 15.0f;
                    if (r >= 1)
                        return Rgba{};
                    // At r 0.5 the falloff is 0.5625, giving alpha 0.48; it reaches 0 at the rim.
                    const float fall = (1 - r * r) * (1 - r * r);
                    return WithAlpha(Mix(P::steam, P::eyeWhite, 1 - r), 0.85f * fall);
                });
    out.Save(c, std::string(gameTextures) + "Particle_Gas.png");
}

// The character's two eyes on their own, in a faint haze so they read against the cloud.
void MakeGasEyes(ImageWriter& out)
{
    Canvas c(50, 50);
    const Box all{0, 0, 50, 50};
    c.PaintArea(all,
                [](float x, float y)
                {
                    // An elliptical haze 48 x 36 px, centred slightly below the middle.
                    const float r = std::hypot((x - 25) / 24.0f, (y - 26) / 18.0f);
                    return r >= 1 ? Rgba{} : WithAlpha(P::steam, 0.35f * (1 - r));
                });
    // The eyes are 17 px apart and use the same sclera, pupil and glint sizes as DrawEye at scale
    // 1.
    for (float ex : {16.5f, 33.5f})
    {
        auto sclera = [&](float x, float y) { return RoundBoxDistance(x, y, ex, 25, 6.2f, 8.5f, 6); };
        c.FillShape(
            all, [&](float x, float y) { return sclera(x, y) - 1.8f; }, P::outline);
        c.FillShape(all, sclera, P::eyeWhite);
        // Offsetting the pupil 1.4 px right and 1 px down matches the default lookX 0.6 at 2.4 px
        // per unit.
        c.FillShape(
            all,
            [&](float x, float y)
            { return std::max(sclera(x, y), CircleDistance(x, y, ex + 1.4f, 26, 3.9f)); },
            P::pupil);
        c.FillShape(
            all, [&](float x, float y) { return CircleDistance(x, y, ex + 2.7f, 24.4f, 1.3f); }, P::eyeWhite);
    }
    out.Save(c, std::string(gameTextures) + "gas_eyes.png");
}
} // namespace

void MakeFluidForms(ImageWriter& out)
{
    MakeLiquidMoves(out);
    MakeLiquidIdles(out);
    MakeLiquidSpecials(out);
    MakeGasParticle(out);
    MakeGasEyes(out);
}
} // namespace GenImages
