// The enemies: the shotgun enemy's eight sheets ("Enemy_Shotgun_*.png", 150 x 150 cells, facing right), the
// shield enemy's four ("Enemy_Shield_*.png"), the muzzle flash "FX_Shotgun_Fire_1.png" (3 x 2 of 100 x 100,
// facing right), the hit spark "FX_Hit_Spark_5.png" (4 x 1) and the dust "FX_Dust_1.png" (4 x 2), both
// drawn facing left, the bullet "Bullet_small.png" and the alert icon "Alert.png".
#include "tools/gen_images/Generators.h"
#include "tools/gen_images/Shapes.h"
#include "tools/gen_images/SpriteSheet.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace GenImages
{
namespace
{
constexpr float pi = 3.14159265f;
// Side length in pixels of every enemy sheet cell.
constexpr int cell = 150;

namespace EP
{
// Shared by all enemy drawings; Fill runs each through Faded, so a pose's fade scales these alphas
// rather than replacing them.
inline const Rgba outline = Hex(0x1A1410);
inline const Rgba coat = Hex(0x7A3B2E);
inline const Rgba coatShade = Hex(0x52261D);
inline const Rgba armour = Hex(0x5C6670);
inline const Rgba armourLight = Hex(0x9AA5AE);
inline const Rgba visor = Hex(0xF2C14E);
inline const Rgba metal = Hex(0x3A3F44);
inline const Rgba wood = Hex(0x8A5A32);
inline const Rgba shield = Hex(0x2F5F8A);
inline const Rgba shieldRim = Hex(0xC9D3DA);
inline const Rgba flame = Hex(0xFFD36B);
inline const Rgba flameHot = Hex(0xFFF6D8);
inline const Rgba dust = Hex(0xB8A58A);
} // namespace EP

using Cell = std::function<void(Canvas&, int frame, int count)>;

// Builds columns * rows canvases of size x size and calls draw only for the first played of them,
// passing the index and played as the count. The grid is then assembled and saved under
// gameTextures with a "columns x rows" layout string. For example, 4, 3 and 12 draws all twelve
// cells.
void SaveCells(ImageWriter& out, const std::string& file, int size, int columns, int rows, int played,
               const Cell& draw)
{
    std::vector<Canvas> cells;
    for (int i = 0; i < columns * rows; ++i)
    {
        Canvas c(size, size);
        // Cells at or past played are still pushed, left as constructed, so the sheet keeps its
        // full grid even when fewer frames are animated.
        if (i < played)
            draw(c, i, played);
        cells.push_back(std::move(c));
    }
    out.Save(AssembleSheet(cells, columns, rows), std::string(gameTextures) + file,
             std::to_string(columns) + " x " + std::to_string(rows));
}

// Maps index i of n frames onto 0..1 with both ends included, so the first cell shows the start
// and the last the end. For n = 4 this gives 0, 1/3, 2/3 and 1. A single frame (n <= 1) gets 1,
// the end state.
float Ramp(int i, int n)
{
    return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
}

// One drawing of an enemy, feet on the bottom edge, facing right.
struct Pose
{
    // Radians fed to sin in DrawLegs; 2 pi is one full stride.
    float step = 0;       // walk phase, radians
    // Subtracted from y, so positive values lift hips, chest, head and weapon; the feet stay at y
    // 146.
    float bob = 0;        // body lift, pixels
    // DrawGun tilts the barrel by (1 - gunRaise) * 0.7 rad below level.
    float gunRaise = 0;   // 0 lowered .. 1 aimed level
    // Subtracted from the gun's x, moving it towards the back (-x).
    float recoil = 0;     // gun pushed back, pixels
    float shieldPush = 0; // shield thrust forward, pixels
    float fall = 0;       // 0 standing .. 1 lying
    // Multiplies each colour's alpha; 0 leaves the cell blank.
    float fade = 1;       // opacity
    bool shielded = false;
};

// Scales the colour's own alpha, so an already translucent colour keeps its proportion.
Rgba Faded(Rgba c, float fade)
{
    return WithAlpha(c, c.a * fade);
}

// The shape is tested over the whole canvas, so callers give distances in canvas pixels.
void Fill(Canvas& c, const std::function<float(float, float)>& shape, Rgba colour, float fade)
{
    c.FillShape(Box{0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height())}, shape,
                Faded(colour, fade));
}

// Rotates a point about the feet as the enemy falls backwards.
Point Fallen(Point p, float fall)
{
    // At fall = 1 the angle is -0.45 pi (about -81 degrees). With y pointing down, points above
    // the pivot swing towards -x, so the figure tips backwards. The pivot at x 60 lies behind the
    // hips at x 67..83.
    const float a = -fall * pi * 0.45f;
    const Point pivot{60, 148};
    const float dx = p.x - pivot.x, dy = p.y - pivot.y;
    return {pivot.x + dx * std::cos(a) - dy * std::sin(a), pivot.y + dx * std::sin(a) + dy * std::cos(a)};
}

void DrawLegs(Canvas& c, const Pose& p)
{
    for (int side : {-1, 1})
    {
        // The two legs are half a cycle apart, so one foot is 12 px forward while the other is 12
        // px back.
        const float swing = std::sin(p.step + (side > 0 ? 0 : pi)) * 12;
        const Point hip = Fallen({75.0f + side * 8, 108 - p.bob}, p.fall);
        const Point foot = Fallen({75.0f + side * 8 + swing, 146}, p.fall);
        // The 7 px outline is drawn first and the 5 px fill over it; the reverse order would hide
        // the fill.
        Fill(
            c, [&](float x, float y) { return SegmentDistance(x, y, hip, foot, 7); }, EP::outline, p.fade);
        Fill(
            c, [&](float x, float y) { return SegmentDistance(x, y, hip, foot, 5); }, EP::coatShade, p.fade);
    }
}

void DrawBody(Canvas& c, const Pose& p)
{
    // Every anchor point goes through Fallen, so the whole figure rotates as one rigid body about
    // the same pivot.
    const Point chest = Fallen({75, 85 - p.bob}, p.fall);
    const Point head = Fallen({78, 48 - p.bob}, p.fall);
    // The outline is the same box grown by 2 px, painted before the coat.
    Fill(
        c, [&](float x, float y) { return RoundBoxDistance(x, y, chest.x, chest.y, 22, 26, 8) - 2; },
        EP::outline, p.fade);
    Fill(
        c, [&](float x, float y) { return RoundBoxDistance(x, y, chest.x, chest.y, 22, 26, 8); }, EP::coat,
        p.fade);
    Fill(
        c, [&](float x, float y) { return RoundBoxDistance(x, y, chest.x, chest.y + 10, 22, 6, 3); },
        EP::coatShade, p.fade);
    Fill(
        c, [&](float x, float y) { return CircleDistance(x, y, head.x, head.y, 19); }, EP::outline, p.fade);
    Fill(
        c, [&](float x, float y) { return CircleDistance(x, y, head.x, head.y, 17); }, EP::armour, p.fade);
    Fill(
        c, [&](float x, float y) { return CircleDistance(x, y, head.x - 5, head.y - 6, 6); }, EP::armourLight,
        p.fade);
    Fill(
        c, [&](float x, float y) { return RoundBoxDistance(x, y, head.x + 9, head.y + 2, 8, 3, 2); },
        EP::visor, p.fade);
}

void DrawGun(Canvas& c, const Pose& p)
{
    // With gunRaise 0 the barrel points 0.7 rad (about 40 degrees) down and forward, since
    // positive sin moves towards +y. With gunRaise 1 it is level.
    const float a = (1 - p.gunRaise) * 0.7f;
    const Point grip = Fallen({80 - p.recoil, 88 - p.bob}, p.fall);
    // The muzzle lies 56 px ahead of the grip along the barrel angle. The stock lies 18 px behind
    // it and 6 px lower.
    const Point muzzle = Fallen({80 - p.recoil + 56 * std::cos(a), 88 - p.bob + 56 * std::sin(a)}, p.fall);
    const Point stock = Fallen({80 - p.recoil - 18 * std::cos(a), 88 - p.bob - 18 * std::sin(a) + 6}, p.fall);
    Fill(
        c, [&](float x, float y) { return SegmentDistance(x, y, grip, muzzle, 5); }, EP::outline, p.fade);
    Fill(
        c, [&](float x, float y) { return SegmentDistance(x, y, grip, muzzle, 3.5f); }, EP::metal, p.fade);
    // The stock is drawn after the barrel, so its wood covers the barrel's rear end at the grip.
    Fill(
        c, [&](float x, float y) { return SegmentDistance(x, y, stock, grip, 6); }, EP::wood, p.fade);
}

void DrawShield(Canvas& c, const Pose& p)
{
    // The shield sits 25 px ahead of the chest centre and moves further forward by shieldPush.
    const Point centre = Fallen({100 + p.shieldPush, 88 - p.bob}, p.fall);
    Fill(
        c, [&](float x, float y) { return RoundBoxDistance(x, y, centre.x, centre.y, 13, 40, 10) - 2; },
        EP::outline, p.fade);
    Fill(
        c, [&](float x, float y) { return RoundBoxDistance(x, y, centre.x, centre.y, 13, 40, 10); },
        EP::shieldRim, p.fade);
    Fill(
        c, [&](float x, float y) { return RoundBoxDistance(x, y, centre.x, centre.y, 9, 35, 8); }, EP::shield,
        p.fade);
}

// Legs come first so the body covers the hips. Then only one of shield or gun is drawn on top,
// chosen by shielded.
void DrawEnemy(Canvas& c, const Pose& p)
{
    DrawLegs(c, p);
    DrawBody(c, p);
    if (p.shielded)
        DrawShield(c, p);
    else
        DrawGun(c, p);
}

// Adapts a pose function to SaveCells. It receives both the ramped t (0..1 across the played
// cells) and the raw index, for poses that cycle by index instead.
void Sheet(ImageWriter& out, const std::string& file, int columns, int rows, int played,
           const std::function<Pose(float t, int i)>& pose)
{
    SaveCells(out, file, cell, columns, rows, played,
              [&](Canvas& c, int i, int n) { DrawEnemy(c, pose(Ramp(i, n), i)); });
}

void MakeShotgunSheets(ImageWriter& out)
{
    // The bob period is six frames, so twelve cells hold two full cycles and the loop joins
    // smoothly.
    Sheet(out, "Enemy_Shotgun_Idle_R.png", 4, 3, 12,
          [](float, int i) { return Pose{0, 2 * std::sin(i * pi / 3), 0, 0, 0, 0, 1, false}; });
    // sin(i pi / 2) gives bobs of 0, 1.5, 0 and -1.5 px, one cycle over the four cells.
    Sheet(out, "Enemy_Shotgun_Alert_Idle_R.png", 4, 1, 4,
          [](float, int i) { return Pose{0, 1.5f * std::sin(i * pi / 2), 1, 0, 0, 0, 1, false}; });
    // Recoil is 0 in the first and last cells and peaks mid-shot. For 10 cells, i = 4 gives t =
    // 4/9, sin about 0.985, so about 11.8 px.
    Sheet(out, "Enemy_Shotgun_Attack_R.png", 5, 2, 10,
          [](float t, int) { return Pose{0, 0, 1, 12 * std::sin(t * pi), 0, 0, 1, false}; });
    // step covers one stride over eight frames, and |sin| lifts the body twice per stride, once on
    // each footfall.
    Sheet(out, "Enemy_Shotgun_Idle_Walk_R.png", 4, 2, 8,
          [](float, int i)
          { return Pose{i * pi / 4, 2 * std::fabs(std::sin(i * pi / 4)), 0, 0, 0, 0, 1, false}; });
    Sheet(out, "Enemy_Shotgun_Alert_Walk_R.png", 4, 2, 8,
          [](float, int i)
          { return Pose{i * pi / 4, 2 * std::fabs(std::sin(i * pi / 4)), 1, 0, 0, 0, 1, false}; });
    // gunRaise ramps from 1 to 0 across the four cells; the next sheet runs the same ramp the
    // other way.
    Sheet(out, "Enemy_Shotgun_Alert_to_Idle_R.png", 4, 1, 4,
          [](float t, int) { return Pose{0, 0, 1 - t, 0, 0, 0, 1, false}; });
    Sheet(out, "Enemy_Shotgun_Idle_to_Alert_R.png", 4, 1, 4,
          [](float t, int) { return Pose{0, 0, t, 0, 0, 0, 1, false}; });
    // fall reaches 1 once t >= 0.625, which is cell 7 of 12 (t = 7/11). The fade 1 - t * t stays
    // high early and reaches 0 in the last cell, leaving it blank.
    Sheet(out, "Enemy_Shotgun_Death.png", 3, 4, 12,
          [](float t, int) { return Pose{0, 0, 0, 0, 0, std::min(1.0f, t * 1.6f), 1 - t * t, false}; });
}

void MakeShieldSheets(ImageWriter& out)
{
    Sheet(out, "Enemy_Shield_Idle.png", 4, 3, 12,
          [](float, int i) { return Pose{0, 2 * std::sin(i * pi / 3), 0, 0, 0, 0, 1, true}; });
    // The push rises from 0 to 22 px and back across the eight cells, like the shotgun recoil.
    Sheet(out, "Enemy_Shield_Attack.png", 4, 2, 8,
          [](float t, int) { return Pose{0, 0, 0, 0, 22 * std::sin(t * pi), 0, 1, true}; });
    Sheet(out, "Enemy_Shield_Walk.png", 4, 2, 8,
          [](float, int i)
          { return Pose{i * pi / 4, 2 * std::fabs(std::sin(i * pi / 4)), 0, 0, 0, 0, 1, true}; });
    Sheet(out, "Enemy_Shield_Death.png", 3, 4, 12,
          [](float t, int) { return Pose{0, 0, 0, 0, 0, std::min(1.0f, t * 1.6f), 1 - t * t, true}; });
}

void MakeEffects(ImageWriter& out)
{
    // Facing right: the blast opens towards +x.
    SaveCells(out, "FX_Shotgun_Fire_1.png", 100, 3, 2, 6,
              [](Canvas& c, int i, int n)
              {
                  // The last cell has t = 1 and fade 0, so it comes out empty.
                  const float t = Ramp(i, n);
                  const float fade = 1 - t;
                  // The tip stays at x 10. The far edge moves from x 60 to 90 while its
                  // half-height shrinks from 22 to 0, narrowing the blast to a line.
                  const std::vector<Point> cone{
                      {10, 50}, {60 + 30 * t, 50 - 22 * (1 - t)}, {60 + 30 * t, 50 + 22 * (1 - t)}};
                  Fill(
                      c, [&](float x, float y) { return PolygonDistance(x, y, cone); }, EP::flame, fade);
                  Fill(
                      c, [&](float x, float y) { return CircleDistance(x, y, 20, 50, 12 * (1 - t)); },
                      EP::flameHot, fade);
              });
    // Facing left: the spark bursts towards -x.
    SaveCells(out, "FX_Hit_Spark_5.png", 100, 4, 1, 4,
              [](Canvas& c, int i, int n)
              {
                  const float t = Ramp(i, n);
                  for (int k = 0; k < 6; ++k)
                  {
                      // Six rays spread from 0.6 pi to 1.4 pi in steps of 0.16 pi, centred on pi,
                      // so they burst towards -x.
                      const float a = pi * (0.6f + 0.8f * k / 5.0f);
                      // Each ray's inner end moves out 8 px and its outer end from 20 to 50 px,
                      // while its thickness thins from 4 px to 1.
                      const Point from{60 + std::cos(a) * 8 * t, 50 + std::sin(a) * 8 * t};
                      const Point to{60 + std::cos(a) * (20 + 30 * t), 50 + std::sin(a) * (20 + 30 * t)};
                      Fill(
                          c,
                          [&](float x, float y) { return SegmentDistance(x, y, from, to, 3 * (1 - t) + 1); },
                          EP::flameHot, 1 - t);
                  }
              });
    SaveCells(out, "FX_Dust_1.png", 100, 4, 2, 8,
              [](Canvas& c, int i, int n)
              {
                  const float t = Ramp(i, n);
                  for (int k = 0; k < 4; ++k)
                  {
                      // Four puffs sit 12 px apart, each drifting 25 px left and 10 px up as its
                      // radius grows from 8 to 16 and its alpha falls from 0.8 to 0.
                      const float x = 70 - k * 12 - 25 * t;
                      const float y = 85 - k * 3 - 10 * t;
                      Fill(
                          c, [&](float px, float py) { return CircleDistance(px, py, x, y, 8 + 8 * t); },
                          EP::dust, 0.8f * (1 - t));
                  }
              });
}

void MakeBulletAndIcon(ImageWriter& out)
{
    // Three concentric discs: an outline ring 2 px wide, the body, and a highlight offset up and
    // left.
    Canvas bullet(32, 32);
    Fill(
        bullet, [](float x, float y) { return CircleDistance(x, y, 16, 16, 12); }, EP::outline, 1);
    Fill(
        bullet, [](float x, float y) { return CircleDistance(x, y, 16, 16, 10); }, EP::flame, 1);
    Fill(
        bullet, [](float x, float y) { return CircleDistance(x, y, 13, 13, 4); }, EP::flameHot, 1);
    out.Save(bullet, std::string(gameTextures) + "Bullet_small.png");
    Canvas icon(64, 64);
    // A triangular warning sign, outlined 2 px wider, with an exclamation bar and dot drawn over
    // it.
    const std::vector<Point> sign{{32, 4}, {60, 58}, {4, 58}};
    Fill(
        icon, [&](float x, float y) { return PolygonDistance(x, y, sign) - 2; }, EP::outline, 1);
    Fill(
        icon, [&](float x, float y) { return PolygonDistance(x, y, sign); }, EP::visor, 1);
    Fill(
        icon,
        [](float x, float y) {
            return SegmentDistance(x, y, {32, 22}, {32, 40}, 4);
        },
        EP::outline, 1);
    Fill(
        icon, [](float x, float y) { return CircleDistance(x, y, 32, 50, 4); }, EP::outline, 1);
    out.Save(icon, std::string(gameTextures) + "Alert.png");
}
} // namespace

// Each call writes its own files and shares no state with the others, so their order only sets the
// order in which files are saved.
void MakeEnemies(ImageWriter& out)
{
    MakeShotgunSheets(out);
    MakeShieldSheets(out);
    MakeEffects(out);
    MakeBulletAndIcon(out);
}
} // namespace GenImages
