// The solid form's drawing and its animation sheets ("Character_*.png").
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
constexpr float pi = 3.14159265f;
// The ground line in cell pixels. Legs rest on it, and the lean shear is measured from it.
constexpr float groundY = 99.0f;
constexpr float legHeight = 12.0f;
// Half sizes of the body before the pose's stretchX and stretchY scale them.
constexpr float bodyHalfWidth = 27.0f;
constexpr float bodyHalfHeight = 32.0f;

namespace P = CharacterPalette;

// Multiplies rather than replaces alpha, so a part that is already translucent fades with the
// pose. A 0.35 cheek at pose alpha 0.5 is drawn at 0.175.
Rgba Faded(Rgba c, float alpha)
{
    return WithAlpha(c, c.a * alpha);
}

// Everything one pose needs to place its parts.
struct Frame
{
    // Holds references to the pose and the canvas, so a Frame must not outlive either. cx and cy
    // are the body centre, and hx and hy are its stretched half sizes.
    const SolidPose& pose;
    Canvas& c;
    float cx, cy, hx, hy;
    // Every fill covers the whole cell, because lean and arm swing can carry a part anywhere in
    // it.
    Box all{0, 0, characterCellWidth, characterCellHeight};

    // The lean shears the drawing: points higher up move forward.
    Point Unlean(float x, float y) const { return {x - pose.lean * (groundY - y), y}; }
    // Parts are described upright. Each pixel centre is sheared back before the distance is taken,
    // so with a lean of 0.05 a point 20 px above the ground is drawn 1 px further along +x.
    template <class Sdf> void Fill(Sdf sdf, Rgba colour)
    {
        c.FillShape(
            all,
            [&](float x, float y)
            {
                Point p = Unlean(x, y);
                return sdf(p.x, p.y);
            },
            Faded(colour, pose.alpha));
    }
    // grow enlarges both half sizes and the corner radius together. The outline uses +2.5, and a
    // negative value such as −3 insets a shape inside the outline.
    float Body(float x, float y, float grow = 0) const
    {
        return RoundBoxDistance(x, y, cx, cy, hx + grow, hy + grow, 15 + grow);
    }
};

// A small square centred half a leg height above the ground and raised by lift. The outline square
// is 1.5 px larger and drawn first, so the coloured square sits inside it.
void DrawLeg(Frame& f, float x, float lift, Rgba colour)
{
    const float y = groundY - legHeight * 0.5f - lift;
    f.Fill([&](float px, float py) { return RoundBoxDistance(px, py, x, y, 7.5f, 7.5f, 5); }, P::outline);
    f.Fill([&](float px, float py) { return RoundBoxDistance(px, py, x, y, 6, 6, 4); }, colour);
}

// angle is measured from straight down and swings toward +x. Angle 0 puts the hand armLength below
// the shoulder, and π/2 puts it armLength to the side at shoulder height. The shoulder is 4 px
// below the body centre.
Point ArmHand(const Frame& f, float shoulderX, float angle)
{
    const float sy = f.cy + 4;
    return {shoulderX + std::sin(angle) * f.pose.armLength, sy + std::cos(angle) * f.pose.armLength};
}

// A thick outline stroke and hand disc are drawn first, then thinner coloured ones on top, leaving
// a dark rim of about 1.8 px on the arm and 1.6 px on the hand.
void DrawArm(Frame& f, float shoulderX, float angle, Rgba colour)
{
    const Point shoulder{shoulderX, f.cy + 4};
    const Point hand = ArmHand(f, shoulderX, angle);
    f.Fill([&](float x, float y) { return SegmentDistance(x, y, shoulder, hand, 5.0f); }, P::outline);
    f.Fill([&](float x, float y) { return SegmentDistance(x, y, shoulder, hand, 3.2f); }, colour);
    f.Fill([&](float x, float y) { return CircleDistance(x, y, hand.x, hand.y, 6); }, P::outline);
    f.Fill([&](float x, float y) { return CircleDistance(x, y, hand.x, hand.y, 4.4f); }, colour);
}

void DrawBody(Frame& f)
{
    // Outline first, 2.5 px larger than the body, then the body fill over it.
    f.Fill([&](float x, float y) { return f.Body(x, y, 2.5f); }, P::outline);
    f.Fill([&](float x, float y) { return f.Body(x, y); }, P::ice);
    // Shade toward the lower back, a lit facet toward the upper front, a glint.
    f.Fill([&](float x, float y)
           { return std::max(f.Body(x, y), -((y - f.cy) - 0.45f * (x - f.cx) - f.hy * 0.35f)); },
           P::iceShade);
    // The facet is a quadrilateral near the body's upper −x corner. Taking the max of two
    // distances keeps only their overlap, so the facet stays 3 px inside the body edge.
    std::vector<Point> facet{{f.cx - f.hx + 6, f.cy - f.hy + 10},
                             {f.cx + f.hx * 0.2f, f.cy - f.hy + 4},
                             {f.cx + f.hx * 0.1f, f.cy - f.hy * 0.35f},
                             {f.cx - f.hx + 6, f.cy - f.hy * 0.1f}};
    f.Fill([&](float x, float y) { return std::max(f.Body(x, y, -3), PolygonDistance(x, y, facet)); },
           WithAlpha(P::iceLight, 0.75f));
    // A thin vertical glint 9 px in from the −x edge, running from 14 px below the top to just
    // above the centre, with a dot above it.
    f.Fill(
        [&](float x, float y) {
            return SegmentDistance(x, y, {f.cx - f.hx + 9, f.cy - f.hy + 14}, {f.cx - f.hx + 9, f.cy - 2},
                                   1.6f);
        },
        P::frost);
    f.Fill([&](float x, float y) { return CircleDistance(x, y, f.cx - f.hx + 9, f.cy - f.hy + 8, 2.0f); },
           P::frost);
}

// crack runs from 0 to 1 and draws that share of a zigzag from the top of the body to its bottom.
// Every stroke is clipped to the body with max.
void DrawCracks(Frame& f)
{
    const float t = f.pose.crack;
    if (t <= 0)
        return;
    std::vector<Point> main{{f.cx + 2, f.cy - f.hy},
                            {f.cx - 4, f.cy - f.hy * 0.5f},
                            {f.cx + 5, f.cy - 4},
                            {f.cx - 3, f.cy + f.hy * 0.45f},
                            {f.cx + 4, f.cy + f.hy}};
    std::vector<Point> drawn;
    // reach counts the segments drawn. With t = 0.6, reach = 2.4, so points 0, 1 and 2 are kept,
    // then a point 40% of the way from point 2 to point 3 ends the line. Point 0 is always kept
    // because t > 0, so i − 1 is never taken at i = 0.
    const float reach = t * static_cast<float>(main.size() - 1);
    for (size_t i = 0; i < main.size(); ++i)
    {
        if (static_cast<float>(i) <= reach)
            drawn.push_back(main[i]);
        else
        {
            const float k = reach - static_cast<float>(i - 1);
            const Point a = main[i - 1], b = main[i];
            drawn.push_back({a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k});
            break;
        }
    }
    if (drawn.size() >= 2)
        f.Fill([&](float x, float y) { return std::max(f.Body(x, y), PolylineDistance(x, y, drawn, 1.3f)); },
               P::iceDeep);
    // Past half, two side branches grow from the third and second zigzag points. At t = 0.75, k =
    // 0.5, so the first branch reaches 8 px along +x and 4 px up.
    if (t > 0.5f)
    {
        const float k = (t - 0.5f) * 2;
        const Point a{f.cx + 5, f.cy - 4};
        const Point b{a.x + 16 * k, a.y - 8 * k};
        const Point d{f.cx - 4, f.cy - f.hy * 0.5f};
        const Point e{d.x - 14 * k, d.y + 6 * k};
        f.Fill(
            [&](float x, float y)
            {
                return std::max(f.Body(x, y), std::min(SegmentDistance(x, y, a, b, 1.1f),
                                                       SegmentDistance(x, y, d, e, 1.1f)));
            },
            P::iceDeep);
    }
}

// Two eyes 17 px apart, centred 9 px to +x of the body centre and above it. eyeShift moves both by
// 18 px per unit, so the turn's −0.5 moves them 9 px toward −x.
void DrawEyes(Frame& f)
{
    const SolidPose& p = f.pose;
    const float ey = f.cy - f.hy * 0.38f;
    const float base = f.cx + 9 + p.eyeShift * 18;
    for (float ex : {base - 8.5f, base + 8.5f})
    {
        // Nearly shut lids replace the whole eye with an arc.
        if (p.lids >= 0.95f) // shut: a lash line
        {
            std::vector<Point> lash = ArcPoints({ex, ey - 1}, 5.5f, 0.15f * pi, 0.85f * pi, 8);
            f.Fill([&](float x, float y) { return PolylineDistance(x, y, lash, 1.5f); }, P::outline);
            continue;
        }
        auto sclera = [&](float x, float y) { return RoundBoxDistance(x, y, ex, ey, 6.2f, 8.5f, 6); };
        // Subtracting 1.8 from the distance grows the shape by 1.8 px, leaving a dark ring around
        // the white drawn next.
        f.Fill([&](float x, float y) { return sclera(x, y) - 1.8f; }, P::outline);
        f.Fill(sclera, P::eyeWhite);
        // The pupil moves up to 2.4 px sideways and 4 px vertically with the look direction and is
        // clipped to the white. A small highlight sits up and to the +x side of it.
        const float px = ex + p.lookX * 2.4f, py = ey + p.lookY * 4.0f;
        f.Fill([&](float x, float y) { return std::max(sclera(x, y), CircleDistance(x, y, px, py, 3.9f)); },
               P::pupil);
        f.Fill([&](float x, float y) { return CircleDistance(x, y, px + 1.3f, py - 1.6f, 1.3f); },
               P::eyeWhite);
        if (p.lids > 0)
        {
            // The lid edge moves down from 9 px above the eye centre by 18 × lids, so lids = 0.5
            // puts it at the centre. Everything above it is filled with body colour, then a dark
            // band about 1.1 px wide is drawn along it, both clipped to the slightly grown eye.
            const float edge = ey - 9 + 18 * std::min(p.lids, 1.0f);
            f.Fill([&](float x, float y) { return std::max(sclera(x, y) - 0.5f, y - edge); }, P::ice);
            f.Fill([&](float x, float y)
                   { return std::max(sclera(x, y) - 1.0f, std::fabs(y - edge) - 1.1f); },
                   P::outline);
        }
    }
    // Either a smile arc below the eyes or a faint cheek blush to the −x side of them, never both.
    if (p.smile)
    {
        std::vector<Point> arc = ArcPoints({base, ey + 9}, 5, 0.2f * pi, 0.8f * pi, 8);
        f.Fill([&](float x, float y) { return PolylineDistance(x, y, arc, 1.2f); }, P::outline);
    }
    else
    {
        f.Fill([&](float x, float y) { return CircleDistance(x, y, base - 14, ey + 9, 3.2f); },
               WithAlpha(P::cheek, 0.35f));
    }
}

// Nine triangles fanned over angles from −0.9π to −0.1π, which point upward because y grows
// downward. They fly out 6 to 44 px, drop by 40t², shrink from radius 8 to 5, spin and fade as 1 −
// t², which is invisible at t = 1.
void DrawShards(Frame& f)
{
    const float t = f.pose.shatter;
    const Rgba colours[3] = {P::ice, P::iceShade, P::iceLight};
    for (int i = 0; i < 9; ++i)
    {
        const float a = -pi * 0.9f + i * (pi * 0.8f / 8.0f);
        const float dist = 6 + t * 38;
        const float sx = f.cx + std::cos(a) * dist * 0.9f + (i % 3 - 1) * 6;
        const float sy = f.cy + 10 + std::sin(a) * dist * 0.6f + t * t * 40;
        const float r = 8 - t * 3;
        const float spin = t * 3 + i;
        std::vector<Point> tri;
        for (int k = 0; k < 3; ++k)
        {
            const float b = spin + k * 2.1f;
            tri.push_back({sx + std::cos(b) * r, sy + std::sin(b) * r});
        }
        const float alpha = 1 - t * t;
        f.Fill([&](float x, float y) { return PolygonDistance(x, y, tri) - 1.5f; }, Faded(P::outline, alpha));
        f.Fill([&](float x, float y) { return PolygonDistance(x, y, tri); }, Faded(colours[i % 3], alpha));
    }
}

// A translucent disc with a radius of 8 to 26 px around the front hand, plus six rays 60° apart
// that lengthen and turn with t.
void DrawFrost(Frame& f)
{
    const float t = f.pose.frostGlow;
    if (t <= 0)
        return;
    const float shoulder = f.cx + f.hx - 4;
    const Point hand = ArmHand(f, shoulder, f.pose.frontArm);
    f.Fill([&](float x, float y) { return CircleDistance(x, y, hand.x, hand.y, 8 + 18 * t); },
           WithAlpha(P::frost, 0.35f * t));
    for (int k = 0; k < 6; ++k)
    {
        const float a = k * pi / 3 + t;
        const float len = 6 + 16 * t;
        const Point a0{hand.x + std::cos(a) * 4, hand.y + std::sin(a) * 4};
        const Point a1{hand.x + std::cos(a) * len, hand.y + std::sin(a) * len};
        f.Fill([&](float x, float y) { return SegmentDistance(x, y, a0, a1, 1.4f); }, WithAlpha(P::frost, t));
    }
}

// The tablet rises 14 px as t goes from 0 to 1, and its screen goes from alpha 0.4 to 0.9.
void DrawTablet(Frame& f)
{
    const float t = f.pose.tablet;
    if (t <= 0)
        return;
    const float tx = f.cx + 20, ty = f.cy + 16 - 14 * t;
    f.Fill([&](float x, float y) { return RoundBoxDistance(x, y, tx, ty, 14, 10, 3) - 1.5f; }, P::outline);
    f.Fill([&](float x, float y) { return RoundBoxDistance(x, y, tx, ty, 13, 9, 2.5f); }, Hex(0x18323C));
    f.Fill([&](float x, float y) { return RoundBoxDistance(x, y, tx, ty, 10, 6.5f, 1.5f); },
           WithAlpha(Hex(0x5FE0D0), 0.4f + 0.5f * t));
}

// Three lines trailing on the body's −x side, 14 px apart. They are drawn straight onto the
// canvas, so neither the lean nor the pose alpha affects them.
void DrawSpeedLines(Frame& f)
{
    const float t = f.pose.speedLines;
    if (t <= 0)
        return;
    for (int k = 0; k < 3; ++k)
    {
        const float y = f.cy - 10 + k * 14;
        const float x1 = f.cx - f.hx - 6 - k * 4;
        const float x0 = x1 - 18 - 8 * t;
        f.c.FillShape(
            f.all,
            [&](float x, float yy) {
                return SegmentDistance(x, yy, {x0, y}, {x1, y}, 1.3f);
            },
            WithAlpha(P::frost, 0.7f * t));
    }
}
} // namespace

// The body's bottom sits 3 px into the leg band (y 90 + dy), and cy = bottom − hy, so vertical
// stretch grows the body upward from a fixed base. With stretchY 0.9, hy = 28.8 and cy = 61.2.
Canvas DrawSolid(const SolidPose& pose)
{
    Canvas c(characterCellWidth, characterCellHeight);
    const float hx = bodyHalfWidth * pose.stretchX;
    const float hy = bodyHalfHeight * pose.stretchY;
    const float bottom = groundY - legHeight + 3 + pose.dy;
    Frame f{pose, c, 75 + pose.dx, bottom - hy, hx, hy};
    // Once shattering starts, the shards are the only thing drawn.
    if (pose.shatter > 0)
    {
        DrawShards(f);
        return c;
    }
    // Parts are drawn back to front: speed lines, back arm and legs behind the body, then the body
    // and its face, with the front arm and frost on top.
    DrawSpeedLines(f);
    DrawArm(f, f.cx - f.hx + 4, pose.backArm, P::iceShade);
    DrawLeg(f, f.cx - 11 + pose.backLegX, pose.backLegLift, P::iceShade);
    DrawLeg(f, f.cx + 11 + pose.frontLegX, pose.frontLegLift, P::ice);
    DrawBody(f);
    DrawCracks(f);
    DrawEyes(f);
    DrawTablet(f);
    DrawArm(f, f.cx + f.hx - 4, pose.frontArm, P::ice);
    DrawFrost(f);
    return c;
}

namespace
{
using PoseAt = std::function<SolidPose(int frame, int count)>;

// Fills all columns × rows cells. Cells past the played count repeat the last pose, so the 5 × 2
// jump sheet with 9 frames draws frame 8 twice. The last argument of Save receives a label such as
// "4 x 2".
void SaveSheet(ImageWriter& out, const std::string& file, int columns, int rows, int played, const PoseAt& at)
{
    std::vector<Canvas> cells;
    for (int i = 0; i < columns * rows; ++i)
        cells.push_back(DrawSolid(at(std::min(i, played - 1), played)));
    out.Save(AssembleSheet(cells, columns, rows), std::string(gameTextures) + file,
             std::to_string(columns) + " x " + std::to_string(rows));
}

// Frame i of n spread over one full turn, so a frame n would equal frame 0 and the loop joins
// without a jump.
float Phase(int i, int n)
{
    return 2 * pi * static_cast<float>(i) / static_cast<float>(n);
}

// Goes from 0 on the first frame to exactly 1 on the last. With n = 4 that is 0, 1/3, 2/3, 1, and
// a single frame gives 1.
float Ramp(int i, int n)
{
    return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
}

// Legs swing in opposite sine phase and each lifts only on its half of the cosine. The body dips
// with |cos t|, so it bobs twice per stride, and the arms swing against the legs.
SolidPose Walking(float t, float stride)
{
    SolidPose p;
    p.frontLegX = stride * std::sin(t);
    p.backLegX = -stride * std::sin(t);
    p.frontLegLift = std::max(0.0f, 5 * std::cos(t));
    p.backLegLift = std::max(0.0f, -5 * std::cos(t));
    p.dy = -2 * std::fabs(std::cos(t));
    p.frontArm = -0.5f * std::sin(t);
    p.backArm = 0.5f * std::sin(t);
    p.lean = 0.05f;
    return p;
}

// The body grows taller while it narrows and the arms open slightly, all in one sine.
SolidPose Breathing(float t)
{
    SolidPose p;
    p.stretchY = 1 + 0.025f * std::sin(t);
    p.stretchX = 1 - 0.015f * std::sin(t);
    p.frontArm = 0.15f + 0.05f * std::sin(t);
    p.backArm = -0.15f - 0.05f * std::sin(t);
    return p;
}

void MakeMoves(ImageWriter& out)
{
    SaveSheet(out, "Character_Walk.png", 4, 2, 8, [](int i, int n) { return Walking(Phase(i, n), 8); });
    // Frames 0–1 crouch, 2–4 launch and rise, and 5–8 fall. The fall lowers the body from dy −12
    // to −3 at frame 8.
    SaveSheet(out, "Character_Jump.png", 5, 2, 9,
              [](int i, int)
              {
                  SolidPose p;
                  if (i < 2) // crouch
                  {
                      p.dy = 4.0f + 3 * i;
                      p.stretchY = 0.9f - 0.05f * i;
                      p.stretchX = 1.06f + 0.04f * i;
                      p.frontArm = p.backArm = -0.5f;
                  }
                  else if (i < 5) // launch and rise
                  {
                      p.dy = -6.0f - 4 * (i - 2);
                      p.stretchY = 1.14f - 0.05f * (i - 2);
                      p.stretchX = 0.9f + 0.03f * (i - 2);
                      p.frontLegLift = p.backLegLift = 4;
                      p.frontArm = p.backArm = 2.4f + 0.2f * (i - 2);
                      p.lookY = -0.5f;
                  }
                  else // falling
                  {
                      p.dy = -12.0f + 3 * (i - 5);
                      p.frontLegLift = 3;
                      p.backLegLift = 6;
                      p.frontArm = 2.0f - 0.3f * (i - 5);
                      p.backArm = 1.6f - 0.3f * (i - 5);
                      p.lookY = 0.7f;
                  }
                  return p;
              });
    SaveSheet(out, "Character_Land.png", 5, 1, 5,
              [](int i, int)
              {
                  // stretchX = 2 − stretchY keeps width plus height constant, so the 0.76 squash
                  // is 1.24 wide.
                  static const float squash[5] = {0.76f, 0.85f, 0.94f, 1.04f, 1.0f};
                  SolidPose p;
                  p.stretchY = squash[i];
                  p.stretchX = 2 - squash[i];
                  p.frontArm = 0.9f - 0.18f * i;
                  p.backArm = -0.9f + 0.18f * i;
                  p.lids = i == 0 ? 0.45f : 0;
                  return p;
              });
    SaveSheet(out, "Character_Turn.png", 3, 1, 3,
              [](int i, int)
              {
                  SolidPose p;
                  p.eyeShift = -0.5f * i;
                  p.lookX = 0.6f - 0.6f * i;
                  p.frontLegX = -5.0f * i;
                  p.backLegX = 5.0f * i;
                  p.stretchX = i == 1 ? 0.92f : 1.0f;
                  return p;
              });
    SaveSheet(out, "Character_Slide_Loop.png", 4, 1, 4,
              [](int i, int n)
              {
                  SolidPose p;
                  p.lean = -0.1f;
                  p.frontArm = 1.3f + 0.1f * std::sin(Phase(i, n));
                  p.backArm = -1.3f - 0.1f * std::sin(Phase(i, n));
                  p.frontLegX = 5;
                  p.backLegX = -3;
                  p.dy = std::sin(Phase(i, n));
                  // Ramp(i % 2, 2) alternates 0 and 1, so the lines flicker between strength 0.4
                  // and 1.0.
                  p.speedLines = 0.4f + 0.6f * Ramp(i % 2, 2);
                  p.smile = true;
                  return p;
              });
}

void MakeIdles(ImageWriter& out)
{
    SaveSheet(out, "Character_Idle.png", 4, 3, 12,
              [](int i, int n)
              {
                  SolidPose p = Breathing(Phase(i, n));
                  // A blink at frames 6 to 8: half shut, shut, then half shut.
                  p.lids = i == 7 ? 1.0f : (i == 6 || i == 8 ? 0.5f : 0.0f);
                  return p;
              });
    SaveSheet(out, "Character_Look_Down.png", 4, 1, 4,
              [](int i, int n)
              {
                  SolidPose p;
                  const float t = Ramp(i, n);
                  p.lookY = t;
                  p.lookX = 0.6f - 0.3f * t;
                  p.dy = 4 * t;
                  p.stretchY = 1 - 0.07f * t;
                  p.lean = 0.07f * t;
                  return p;
              });
    SaveSheet(out, "Character_Look_Idle.png", 4, 3, 12,
              [](int i, int n)
              {
                  SolidPose p = Breathing(Phase(i, n));
                  p.lookY = 1;
                  p.lookX = 0.3f + 0.4f * std::sin(Phase(i, n));
                  p.dy = 4;
                  p.stretchY -= 0.07f;
                  p.lean = 0.07f;
                  p.lids = i == 9 ? 1.0f : 0.0f;
                  return p;
              });
    SaveSheet(out, "Character_Tablet_Open_L.png", 4, 2, 8,
              [](int i, int)
              {
                  SolidPose p;
                  // The tablet opens over frames 0 to 3 and then holds. From frame 4 on, Phase(i,
                  // 4) bobs the body by sin values of about 0, 1, 0 and −1.
                  const float t = std::min(1.0f, i / 3.0f);
                  p.tablet = t;
                  p.frontArm = 0.15f + 1.2f * t;
                  p.backArm = -0.15f + 1.1f * t;
                  p.lookY = 0.6f * t;
                  p.lookX = 0.6f + 0.2f * t;
                  p.dy = i >= 4 ? std::sin(Phase(i, 4)) : 0.0f;
                  return p;
              });
}

void MakeCrateMoves(ImageWriter& out)
{
    SaveSheet(out, "Character_Idle_Push.png", 5, 1, 5,
              [](int i, int n)
              {
                  SolidPose p;
                  // EaseOut is applied to Ramp, which runs from 0 at the first frame to 1 at the
                  // last, so the push posture builds up over the five frames.
                  const float t = EaseOut(Ramp(i, n));
                  p.frontArm = 0.15f + 1.35f * t;
                  p.backArm = -0.15f + 1.45f * t;
                  p.lean = 0.1f * t;
                  p.dy = 2 * t;
                  return p;
              });
    SaveSheet(out, "Character_Push_Walk.png", 4, 1, 4,
              [](int i, int n)
              {
                  SolidPose p = Walking(Phase(i, n), 6);
                  p.lean = 0.18f;
                  p.frontArm = 1.5f;
                  p.backArm = 1.4f;
                  p.lids = 0.35f;
                  return p;
              });
    SaveSheet(out, "Character_Pull_Walk.png", 4, 1, 4,
              [](int i, int n)
              {
                  // A negative phase plays the walk cycle backwards for pulling.
                  SolidPose p = Walking(-Phase(i, n), 6);
                  p.lean = -0.12f;
                  p.frontArm = 1.45f;
                  p.backArm = 1.35f;
                  p.lids = 0.2f;
                  p.lookX = -0.3f;
                  return p;
              });
    SaveSheet(out, "Character_Pull_Idle.png", 5, 1, 5,
              [](int i, int n)
              {
                  SolidPose p = Breathing(Phase(i, n));
                  p.lean = 0.06f;
                  p.frontArm = 1.5f;
                  p.backArm = 1.4f;
                  return p;
              });
    SaveSheet(out, "Character_Shove.png", 5, 1, 5,
              [](int i, int)
              {
                  static const float lean[5] = {-0.08f, -0.12f, 0.22f, 0.2f, 0.06f};
                  static const float arm[5] = {0.4f, -0.5f, 1.65f, 1.6f, 0.6f};
                  SolidPose p;
                  p.lean = lean[i];
                  p.frontArm = arm[i];
                  p.backArm = arm[i] - 0.1f;
                  // Frames 0–1 wind back, frames 2–3 thrust forward 5 px with the front leg
                  // stepped out, and frame 4 recovers.
                  p.dx = i == 2 || i == 3 ? 5.0f : 0.0f;
                  p.lids = i == 1 ? 0.5f : 0.0f;
                  p.frontLegX = i >= 2 && i <= 3 ? 7.0f : 0.0f;
                  return p;
              });
    SaveSheet(out, "Character_Ice_Special.png", 5, 2, 10,
              [](int i, int)
              {
                  SolidPose p;
                  const float raise = std::min(1.0f, i / 3.0f);
                  p.frontArm = 0.15f + 1.45f * raise;
                  p.backArm = -0.15f + 1.2f * raise;
                  // No frost in frames 0–2. It rises by 0.14 per frame from 0.3 at frame 3 to 0.86
                  // at frame 7, then drops to 0.6 and 0.2.
                  p.frostGlow = i < 3 ? 0.0f : (i < 8 ? 0.3f + 0.14f * (i - 3) : 1.0f - 0.4f * (i - 7));
                  p.lids = i >= 4 && i <= 7 ? 0.55f : 0.0f;
                  p.lean = 0.05f * raise;
                  return p;
              });
}

void MakeLifeCycle(ImageWriter& out)
{
    SaveSheet(out, "Character_Death_1.png", 4, 3, 12,
              [](int i, int)
              {
                  SolidPose p;
                  p.lookX = 0;
                  p.lookY = -0.3f;
                  if (i < 6)
                  {
                      // Frames 0–5 shake by ±1.5 px while the crack grows through 0.25, 0.5, 0.75
                      // and then stays at 1. From frame 4 the body also sags.
                      p.crack = std::min(1.0f, (i + 1) / 4.0f);
                      p.dx = (i % 2 == 0 ? 1.5f : -1.5f);
                      p.stretchY = i < 4 ? 1.0f : 0.95f - 0.04f * (i - 4);
                      p.frontArm = 0.8f;
                      p.backArm = -0.8f;
                  }
                  else
                  {
                      // Frames 6 to 11 shatter from 1/6 up to 1, where the shards are fully faded.
                      p.shatter = (i - 5) / 6.0f;
                  }
                  return p;
              });
    SaveSheet(out, "Character_Recover.png", 5, 3, 15,
              [](int i, int)
              {
                  SolidPose p;
                  if (i < 4) // asleep, then the eyes flutter
                  {
                      static const float lids[4] = {1.0f, 1.0f, 0.5f, 0.9f};
                      p.lids = lids[i];
                      p.dy = 9;
                      p.stretchY = 0.86f;
                      p.stretchX = 1.08f;
                      p.lean = -0.05f;
                      p.lookY = 0.5f;
                  }
                  else if (i < 9) // rise and stretch
                  {
                      const float t = (i - 4) / 4.0f;
                      p.lids = 0.4f * (1 - t);
                      // The body lifts from 9 px down to 0 with an extra rise of up to 3 px in the
                      // middle. At t = 0.5, dy = 4.5 − 3 = 1.5.
                      p.dy = 9 * (1 - t) - 3 * std::sin(t * pi);
                      p.stretchY = 0.86f + 0.26f * std::sin(t * pi * 0.5f);
                      p.frontArm = 0.15f + 2.7f * std::sin(t * pi * 0.5f);
                      p.backArm = -0.15f + 2.9f * std::sin(t * pi * 0.5f);
                      p.lookY = -0.6f * t;
                  }
                  else if (i < 12) // shake off the sleep
                  {
                      p.dx = (i % 2 == 0 ? 3.0f : -3.0f);
                      p.frontArm = 0.6f;
                      p.backArm = -0.6f;
                      p.lookX = (i % 2 == 0 ? 0.8f : -0.4f);
                  }
                  else // settle, awake
                  {
                      p.smile = true;
                      p.dy = i == 12 ? -2.0f : 0.0f;
                  }
                  return p;
              });
}
} // namespace

// Writes every character sheet in turn through the same writer.
void MakeCharacter(ImageWriter& out)
{
    MakeMoves(out);
    MakeIdles(out);
    MakeCrateMoves(out);
    MakeLifeCycle(out);
}
} // namespace GenImages
