// The player's effects and key prompts: "FX_Transform_Spark.png" (3 x 2 cells of 150 x 150, five played),
// "Vx/FX_Splash1.png" (4 x 4 of 150 x 150), "Vx/FX_Death.png" (4 x 3 of 75 x 100), "FX_respawn.png"
// (5 x 5 of 150 x 250: a beam comes down, ice gathers in it and the beam fades), "FX_ZZZ.png" (3 x 2 of
// 50 x 50), the spit piece "Prop_Icetile.png" (32 x 32), and the key prompts "UI_Button_Up_Placeholder.png",
// "UI_Button_Space.png" and "UI_Button_empty.png" (2 x 1: up, then pressed).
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
// Draws the player's effect animations, the spit ice tile and the key prompts, and saves each
// under the game texture folder. Animated effects go through SaveCells, which calls a frame lambda
// with the frame index and the played count; the lambda usually turns these into 0..1 progress
// with Ramp. SaveCells then lays the frames out in a grid and leaves cells past the played count
// blank. Sparkle and DrawZ are shared shape helpers. KeyCap draws one key state into a column of a
// wider canvas, so MakePrompts puts the up and pressed states side by side. MakePlayerEffects
// calls the makers one after another.
constexpr float pi = 3.14159265f;
namespace P = CharacterPalette;

using Cell = std::function<void(Canvas&, int frame, int count)>;

// Cells from played onward stay blank, and draw gets played rather than the cell count, so
// progress spans only the played frames: the spark sheet has six cells and five are played, so
// frame 4 already reaches t 1. The grid label is built from columns and rows, such as "3 x 2".
void SaveCells(ImageWriter& out, const std::string& file, int w, int h, int columns, int rows, int played,
               const Cell& draw)
{
    std::vector<Canvas> cells;
    for (int i = 0; i < columns * rows; ++i)
    {
        Canvas c(w, h);
        if (i < played)
            draw(c, i, played);
        cells.push_back(std::move(c));
    }
    out.Save(AssembleSheet(cells, columns, rows), std::string(gameTextures) + file,
             std::to_string(columns) + " x " + std::to_string(rows));
}

// Maps i in 0..n-1 onto 0..1 with both ends included; a single frame gets 1.
float Ramp(int i, int n)
{
    return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
}

// A four-pointed sparkle.
void Sparkle(Canvas& c, float x, float y, float r, Rgba colour)
{
    Box all{0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height())};
    std::vector<Point> star;
    // Eight points at 45-degree steps alternate between radius r and 0.28 r, giving four long
    // points on the axes with short notches between them.
    for (int k = 0; k < 8; ++k)
    {
        const float a = k * pi / 4;
        const float rr = k % 2 == 0 ? r : r * 0.28f;
        star.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
    }
    c.FillShape(
        all, [&](float px, float py) { return PolygonDistance(px, py, star); }, colour);
}

void MakeSpark(ImageWriter& out)
{
    SaveCells(
        out, "FX_Transform_Spark.png", 150, 150, 3, 2, 5,
        [](Canvas& c, int i, int n)
        {
            // Over five frames t = i/4. fade = 1 - t*t keeps the burst bright early (0.75 at t
            // 0.5) and reaches 0 on the last frame.
            const float t = Ramp(i, n);
            const float fade = 1 - t * t;
            Box all{0, 0, 150, 150};
            // The ring grows from radius 18 to 66. Subtracting 5 - 3t from the absolute distance
            // makes a band of that half-width, so the band narrows from 10 pixels wide to 4.
            const float ring = 18 + 48 * t;
            c.FillShape(
                all,
                [&](float x, float y) { return std::fabs(CircleDistance(x, y, 75, 75, ring)) - (5 - 3 * t); },
                WithAlpha(P::frost, 0.8f * fade));
            // The core disc shrinks from radius 26 to nothing at t 1.
            c.FillShape(
                all, [&](float x, float y) { return CircleDistance(x, y, 75, 75, 26 * (1 - t)); },
                WithAlpha(P::iceLight, 0.7f * fade));
            for (int k = 0; k < 8; ++k)
            {
                // The sparkles turn 0.6 radians over the effect. Odd ones sit 8 pixels further
                // out, are smaller and use ice.
                const float a = k * pi / 4 + t * 0.6f;
                const float d = 20 + 50 * t + (k % 2) * 8;
                Sparkle(c, 75 + std::cos(a) * d, 75 + std::sin(a) * d, (k % 2 ? 7 : 11) * (1 - 0.5f * t),
                        WithAlpha(k % 2 ? P::ice : P::eyeWhite, fade));
            }
        });
}

void MakeSplash(ImageWriter& out)
{
    SaveCells(out, "Vx/FX_Splash1.png", 150, 150, 4, 4, 16,
              [](Canvas& c, int i, int n)
              {
                  const float t = Ramp(i, n);
                  const float fade = 1 - t;
                  Box all{0, 0, 150, 150};
                  // The crown rises and sinks; droplets fly out on arcs.
                  const float height = 50 * std::sin(std::min(1.0f, t * 1.6f) * pi);
                  for (int side : {-1, 1})
                  {
                      std::vector<Point> crown{{75.0f + side * 10, 148},
                                               {75.0f + side * (22 + 30 * t), 148 - height},
                                               {75.0f + side * (34 + 34 * t), 148}};
                      c.FillShape(
                          all, [&](float x, float y) { return PolygonDistance(x, y, crown); },
                          WithAlpha(P::water, 0.85f * fade));
                  }
                  for (int k = 0; k < 10; ++k)
                  {
                      // Ten droplets leave at angles from 0.15 pi to 0.85 pi, and their speeds
                      // cycle 70, 90, 110. The 160 t squared term bends each path back down:
                      // droplet 0 at t 0.5 is at x about 44 and y 140 - 22 + 40 = 158, already
                      // falling.
                      const float a = pi * (0.15f + 0.7f * k / 9.0f);
                      const float speed = 70 + (k % 3) * 20;
                      const float x = 75 - std::cos(a) * speed * t;
                      const float y = 140 - std::sin(a) * speed * 1.4f * t + 160 * t * t;
                      c.FillShape(
                          all, [&](float px, float py) { return CircleDistance(px, py, x, y, 5 - 2.5f * t); },
                          WithAlpha(k % 2 ? P::water : P::frost, fade));
                  }
                  // A puddle 6 pixels tall whose half-width spreads from 30 to 70 as it fades.
                  c.FillShape(
                      all,
                      [&](float x, float y) { return RoundBoxDistance(x, y, 75, 147, 30 + 40 * t, 3, 3); },
                      WithAlpha(P::water, 0.6f * fade));
              });
}

void MakeDeathBurst(ImageWriter& out)
{
    SaveCells(out, "Vx/FX_Death.png", 75, 100, 4, 3, 12,
              [](Canvas& c, int i, int n)
              {
                  const float t = Ramp(i, n);
                  const float fade = 1 - t;
                  Box all{0, 0, 75, 100};
                  // Six puffs at 60-degree steps move out from 6 to 28 pixels, squashed vertically
                  // to 0.8, and rise 30 pixels while their radius grows from 9 to 15.
                  for (int k = 0; k < 6; ++k)
                  {
                      const float a = k * pi / 3 + 0.4f;
                      const float d = 6 + 22 * t;
                      const float x = 37.5f + std::cos(a) * d;
                      const float y = 62 + std::sin(a) * d * 0.8f - 30 * t;
                      c.FillShape(
                          all, [&](float px, float py) { return CircleDistance(px, py, x, y, 9 + 6 * t); },
                          WithAlpha(P::steam, 0.6f * fade));
                  }
                  for (int k = 0; k < 5; ++k)
                  {
                      // Angles from -0.1 pi to -0.9 pi make sin negative, so the five sparkles fan
                      // out above y 60. Their size, 6 * fade + 1, never falls below 1.
                      const float a = -pi * (0.1f + 0.8f * k / 4.0f);
                      const float d = 8 + 30 * t;
                      Sparkle(c, 37.5f + std::cos(a) * d, 60 + std::sin(a) * d, 6 * fade + 1,
                              WithAlpha(P::iceLight, fade));
                  }
              });
}

void MakeRespawn(ImageWriter& out)
{
    SaveCells(out, "FX_respawn.png", 150, 250, 5, 5, 25,
              [](Canvas& c, int i, int n)
              {
                  const float t = Ramp(i, n);
                  Box all{0, 0, 150, 250};
                  // Beam: comes down over the first third, stays, fades over the last third.
                  const float reach = std::min(1.0f, t * 3) * 250;
                  const float strength = t < 0.66f ? 1.0f : 1 - (t - 0.66f) / 0.34f;
                  // The half-width grows from 14 to 34 and reaches it at t 2/3.
                  const float width = 14 + 20 * std::sin(std::min(1.0f, t * 1.5f) * pi * 0.5f);
                  c.PaintArea(all,
                              [&](float x, float y)
                              {
                                  if (y > reach)
                                      return Rgba{};
                                  // d is the distance from the centre line in half-widths. Alpha
                                  // follows 1 - d squared: 0.8 on the centre line and 0 at one
                                  // half-width and beyond. The colour moves from frost towards ice
                                  // at the edge.
                                  const float d = std::fabs(x - 75) / width;
                                  const float a = std::max(0.0f, 1 - d * d) * strength * 0.8f;
                                  return WithAlpha(Mix(P::frost, P::ice, std::min(1.0f, d)), a);
                              });
                  // Ice gathers where the body will stand (the lower part of the cell).
                  const float gather = std::clamp((t - 0.3f) / 0.5f, 0.0f, 1.0f);
                  // gather is 0 until t 0.3 and 1 from t 0.8. The eight sparkles circle (75, 190)
                  // on a flattened path and turn 4 radians over the effect. They close in from 66
                  // pixels out to 6 and shrink to 40 percent.
                  for (int k = 0; k < 8; ++k)
                  {
                      const float a = k * pi / 4 + t * 4;
                      const float d = 60 * (1 - gather) + 6;
                      Sparkle(c, 75 + std::cos(a) * d, 190 + std::sin(a) * d * 0.7f, 9 * (1 - gather * 0.6f),
                              WithAlpha(k % 2 ? P::iceLight : P::eyeWhite, strength));
                  }
                  // The frost disc appears only once gather passes 0.8, after t 0.7, already 24
                  // pixels in radius, and it fades with the beam.
                  if (gather > 0.8f)
                      c.FillShape(
                          all, [&](float x, float y) { return CircleDistance(x, y, 75, 190, 30 * gather); },
                          WithAlpha(P::frost, 0.5f * strength));
              });
}

// A Z of the given size, as strokes.
void DrawZ(Canvas& c, float x, float y, float s, Rgba colour)
{
    Box all{0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height())};
    // The points run top-left, top-right, bottom-left, bottom-right, tracing a Z. The outline pass
    // is the same stroke grown by 1.2 pixels and drawn first, so the colour sits inside it.
    std::vector<Point> z{{x - s, y - s}, {x + s, y - s}, {x - s, y + s}, {x + s, y + s}};
    c.FillShape(
        all, [&](float px, float py) { return PolylineDistance(px, py, z, 1.0f + s * 0.22f) - 1.2f; },
        P::outline);
    c.FillShape(
        all, [&](float px, float py) { return PolylineDistance(px, py, z, 1.0f + s * 0.22f); }, colour);
}

void MakeZzz(ImageWriter& out)
{
    SaveCells(out, "FX_ZZZ.png", 50, 50, 3, 2, 6,
              [](Canvas& c, int i, int n)
              {
                  // Three letters, each rising and growing, one step apart: the loop is seamless.
                  for (int k = 0; k < 3; ++k)
                  {
                      // Letter k runs 2k frames ahead: its phase is (i + 2k)/6 modulo 1, so a
                      // seventh frame would equal frame 0, and t is at most 5/6. Each letter moves
                      // up and right from (12, 42), grows from size 3 towards 8 and fades as 1 - t
                      // squared.
                      const float t = std::fmod((i + 2.0f * k) / static_cast<float>(n), 1.0f);
                      const float s = 3 + 5 * t;
                      DrawZ(c, 12 + 26 * t, 42 - 32 * t, s, WithAlpha(P::eyeWhite, 1 - t * t));
                  }
              });
}

void MakeIceTile(ImageWriter& out)
{
    Canvas c(32, 32);
    Box all{0, 0, 32, 32};
    // A 2-pixel shaded rim around the ice body, then a facet highlight and a small glint.
    c.FillShape(
        all, [](float x, float y) { return RoundBoxDistance(x, y, 16, 16, 14, 14, 5); }, P::iceShade);
    c.FillShape(
        all, [](float x, float y) { return RoundBoxDistance(x, y, 16, 16, 12, 12, 4); }, P::ice);
    std::vector<Point> facet{{6, 8}, {22, 5}, {14, 16}, {5, 19}};
    c.FillShape(
        all, [&](float x, float y) { return PolygonDistance(x, y, facet); }, WithAlpha(P::iceLight, 0.9f));
    c.FillShape(
        all,
        [](float x, float y) {
            return SegmentDistance(x, y, {9, 10}, {15, 9}, 1.0f);
        },
        P::eyeWhite);
    out.Save(c, std::string(gameTextures) + "Prop_Icetile.png");
}

// A key cap, up or pressed, with what draw puts on its face.
void KeyCap(Canvas& c, float x0, float w, float h, bool pressed,
            const std::function<void(float cx, float cy)>& face)
{
    // Drawing is limited to this key's column, from x0 to x0 + w, so the two states on one canvas
    // cannot overlap.
    Box all{x0, 0, x0 + w, h};
    const float sink = pressed ? h * 0.12f : 0;
    const float cx = x0 + w / 2, r = h * 0.22f;
    // The outline's top is lowered to 1 + 0.08h while its bottom stays at h - 1; for h 32 it spans
    // about 3.6 to 31.
    c.FillShape(
        all,
        [&](float x, float y)
        { return RoundBoxDistance(x, y, cx, h / 2 + h * 0.04f, w / 2 - 1, h / 2 - 1 - h * 0.04f, r); },
        P::outline);
    // When pressed, the face's top drops by sink (3.84 for h 32) while its bottom stays 2.5 from
    // the edge, so the key looks pushed in rather than moved.
    c.FillShape(
        all,
        [&](float x, float y)
        {
            return RoundBoxDistance(x, y, cx, h / 2 + sink * 0.5f, w / 2 - 2.5f, h / 2 - 2.5f - sink * 0.5f,
                                    r * 0.8f);
        },
        pressed ? Hex(0xB9CED6) : Hex(0xE9F3F6));
    c.FillShape(
        all,
        [&](float x, float y)
        { return RoundBoxDistance(x, y, cx, h * 0.42f + sink, w / 2 - 5, h * 0.28f, r * 0.6f); },
        pressed ? Hex(0xCFE0E6) : Hex(0xFFFFFF));
    // face gets the centre of the top highlight, which moves down with the press.
    face(cx, h * 0.42f + sink);
}

void MakePrompts(ImageWriter& out, const Fonts& fonts)
{
    const int key = 32;
    Canvas up(key * 2, key);
    // Frame 0 is up and frame 1 is pressed, each in its own 32-pixel column.
    for (int f = 0; f < 2; ++f)
        KeyCap(up, static_cast<float>(f * key), key, key, f == 1,
               [&](float cx, float cy)
               {
                   // Seven points: the tip, the right barb, down the shaft and back up to the left
                   // barb.
                   std::vector<Point> arrow{{cx, cy - 7},        {cx + 6, cy},        {cx + 2.2f, cy},
                                            {cx + 2.2f, cy + 6}, {cx - 2.2f, cy + 6}, {cx - 2.2f, cy},
                                            {cx - 6, cy}};
                   up.FillShape(
                       {0, 0, static_cast<float>(key * 2), static_cast<float>(key)},
                       [&](float x, float y) { return PolygonDistance(x, y, arrow); }, P::outline);
               });
    out.Save(up, std::string(gameTextures) + "UI_Button_Up_Placeholder.png", "2 x 1");

    const int wide = 144;
    Canvas space(wide * 2, key);
    // SPACE is rendered once and drawn into both states, centred on the highlight by its bounding
    // box.
    const Canvas label = fonts.bold.RenderLine("SPACE", 15, 1.5f);
    for (int f = 0; f < 2; ++f)
        KeyCap(space, static_cast<float>(f * wide), wide, key, f == 1,
               [&](float cx, float cy)
               {
                   space.Draw(label, static_cast<int>(std::lround(cx - label.Width() / 2.0f)),
                              static_cast<int>(std::lround(cy - label.Height() / 2.0f)), P::outline);
               });
    out.Save(space, std::string(gameTextures) + "UI_Button_Space.png", "2 x 1");

    Canvas empty(key * 2, key);
    for (int f = 0; f < 2; ++f)
        KeyCap(empty, static_cast<float>(f * key), key, key, f == 1, [](float, float) {});
    out.Save(empty, std::string(gameTextures) + "UI_Button_empty.png", "2 x 1");
}
} // namespace

void MakePlayerEffects(ImageWriter& out, const Fonts& fonts)
{
    MakeSpark(out);
    MakeSplash(out);
    MakeDeathBurst(out);
    MakeRespawn(out);
    MakeZzz(out);
    MakeIceTile(out);
    MakePrompts(out, fonts);
}
} // namespace GenImages
