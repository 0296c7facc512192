// The scientist of the last level, in 150 x 150 cells with the feet on the bottom edge. Each sheet faces
// the way its name says ("Right" sheets face right); the game shows them mirrored, so in play he stands
// with his back to the end zone, turns round to face it and shoots towards it.
// "Scientist_1_Idle_Right.png" 4 x 1 (breathing), "Scientist_2_Head_turn.png" 4 x 1 (right to left),
// "Scientist_3_Idle_Left.png" 4 x 1, "Scientist_4_Take_out_Gun.png" 4 x 2 (reaches into the coat, draws,
// raises), "Scientist_5_Aim_Idle.png" 4 x 1 (aiming, a slight tremor), "Scientist_6_Shoot.png" 1 x 1
// (recoil and muzzle flash).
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
constexpr int cell = 150;

namespace S
{
inline const Rgba outline = Hex(0x14181C);
inline const Rgba coat = Hex(0xE8EDEF);
inline const Rgba coatShade = Hex(0xB5C0C6);
inline const Rgba trousers = Hex(0x2D3440);
inline const Rgba skin = Hex(0xE3B892);
inline const Rgba hair = Hex(0x9FA5AA);
inline const Rgba glasses = Hex(0xBFE8FF);
inline const Rgba gun = Hex(0x2A2E33);
inline const Rgba flash = Hex(0xFFE9A8);
inline const Rgba flashHot = Hex(0xFFFFFF);
} // namespace S

// One drawing. facing: +1 right, -1 left (the body); head: -1 .. 1 where the face points.
struct Pose
{
    float facing = 1;
    float head = 1;
    float bob = 0;
    float arm = 0;    // 0 hanging, 0.5 hand at the coat pocket, 1 held out level
    bool gun = false; // the gun is in the hand
    float recoil = 0; // pixels back
    bool flash = false;
};

void Fill(Canvas& c, const std::function<float(float, float)>& shape, Rgba colour)
{
    c.FillShape({0, 0, static_cast<float>(cell), static_cast<float>(cell)}, shape, colour);
}

void Outlined(Canvas& c, const std::function<float(float, float)>& shape, Rgba colour)
{
    Fill(
        c, [&](float x, float y) { return shape(x, y) - 2; }, S::outline);
    Fill(c, shape, colour);
}

Canvas Draw(const Pose& p)
{
    Canvas c(cell, cell);
    const float cx = 75, f = p.facing, top = 26 - p.bob;
    // Legs and shoes.
    for (float side : {-1.0f, 1.0f})
    {
        const float x = cx + side * 8;
        Outlined(
            c, [&](float px, float py) { return RoundBoxDistance(px, py, x, 128, 5, 18, 3); }, S::trousers);
        Outlined(
            c, [&](float px, float py) { return RoundBoxDistance(px, py, x + f * 3, 145, 8, 3, 2); },
            S::outline);
    }
    // The coat, longer at the back.
    const std::vector<Point> coat{
        {cx - 18, top + 36}, {cx + 18, top + 36}, {cx + 22 - f * 2, 120}, {cx - 22 - f * 2, 124}};
    Outlined(
        c, [&](float px, float py) { return PolygonDistance(px, py, coat) - 3; }, S::coat);
    Fill(
        c,
        [&](float px, float py) {
            return SegmentDistance(px, py, {cx + f * 4, top + 40}, {cx + f * 2, 118}, 1);
        },
        S::coatShade);
    // Far arm hanging behind.
    Fill(
        c,
        [&](float px, float py) {
            return SegmentDistance(px, py, {cx - f * 12, top + 44}, {cx - f * 14, top + 80}, 5);
        },
        S::coatShade);
    // Head: the face turns with head, the hair shows where it does not.
    const float hx = cx + p.head * 3, hy = top + 18;
    Outlined(
        c, [&](float px, float py) { return CircleDistance(px, py, hx, hy, 15); }, S::skin);
    Fill(
        c,
        [&](float px, float py)
        { return std::max(CircleDistance(px, py, hx, hy, 15), (px - hx) * p.head + 3); },
        S::hair);
    Fill(
        c,
        [&](float px, float py) { return std::max(CircleDistance(px, py, hx, hy - 3, 16), py - (hy - 8)); },
        S::hair);
    if (std::fabs(p.head) > 0.2f)
    {
        const float gx = hx + p.head * 9;
        Fill(
            c, [&](float px, float py) { return RoundBoxDistance(px, py, gx, hy, 5, 3.5f, 2); }, S::outline);
        Fill(
            c, [&](float px, float py) { return RoundBoxDistance(px, py, gx, hy, 3.5f, 2.2f, 1.5f); },
            S::glasses);
        Fill(
            c,
            [&](float px, float py) {
                return SegmentDistance(px, py, {gx + p.head * 4, hy + 9}, {gx - p.head * 1, hy + 9}, 1);
            },
            S::outline);
    }
    // Near arm: from hanging, to the pocket, to straight out.
    const Point shoulder{cx + f * 10, top + 44};
    const float a = p.arm < 0.5f ? p.arm * 1.2f : 0.6f + (p.arm - 0.5f) * 1.94f; // radians from down
    const float reach = p.arm < 0.5f ? 34 - p.arm * 16 : 26 + (p.arm - 0.5f) * 20;
    const Point hand{shoulder.x + f * (std::sin(a) * reach - p.recoil), shoulder.y + std::cos(a) * reach};
    Outlined(
        c, [&](float px, float py) { return SegmentDistance(px, py, shoulder, hand, 5); }, S::coat);
    Outlined(
        c, [&](float px, float py) { return CircleDistance(px, py, hand.x, hand.y, 4); }, S::skin);
    if (p.gun)
    {
        const Point muzzle{hand.x + f * 16 * std::sin(a), hand.y + 16 * std::cos(a) - 2};
        Fill(
            c,
            [&](float px, float py) {
                return SegmentDistance(px, py, {hand.x, hand.y - 2}, muzzle, 3.5f);
            },
            S::gun);
        Fill(
            c,
            [&](float px, float py) {
                return SegmentDistance(px, py, hand, {hand.x - f * 2, hand.y + 7}, 3);
            },
            S::gun);
        if (p.flash)
        {
            const float fx = muzzle.x + f * 10, fy = muzzle.y;
            Fill(
                c,
                [&](float px, float py) {
                    return PolygonDistance(px, py,
                                           {{muzzle.x, fy - 6}, {fx + f * 14, fy}, {muzzle.x, fy + 6}});
                },
                S::flash);
            Fill(
                c, [&](float px, float py) { return CircleDistance(px, py, fx, fy, 6); }, S::flashHot);
        }
    }
    return c;
}

void Save(ImageWriter& out, const std::string& file, const std::vector<Pose>& poses, int columns, int rows)
{
    std::vector<Canvas> cells;
    for (const Pose& p : poses)
        cells.push_back(Draw(p));
    while (static_cast<int>(cells.size()) < columns * rows)
        cells.emplace_back(cell, cell);
    out.Save(AssembleSheet(cells, columns, rows), std::string(gameTextures) + file,
             std::to_string(columns) + " x " + std::to_string(rows));
}

float Breath(int i)
{
    return i == 1 || i == 2 ? 1.0f : 0.0f;
}
} // namespace

void MakeScientist(ImageWriter& out)
{
    std::vector<Pose> idleRight, turn, idleLeft, takeGun, aim;
    for (int i = 0; i < 4; ++i)
    {
        Pose p;
        p.bob = Breath(i);
        idleRight.push_back(p);
        p.facing = -1;
        p.head = -1;
        idleLeft.push_back(p);
        Pose t;
        t.head = 1 - 2 * (i + 1) / 4.0f; // over the shoulder, then round
        t.facing = i < 2 ? 1 : -1;
        turn.push_back(t);
        Pose held;
        held.facing = held.head = -1;
        held.arm = 1;
        held.gun = true;
        held.bob = i % 2 ? 0.5f : 0;
        aim.push_back(held);
    }
    for (int i = 0; i < 8; ++i)
    {
        Pose p;
        p.facing = p.head = -1;
        p.arm = i < 3 ? 0.5f * (i + 1) / 3.0f : 0.5f + 0.5f * (i - 2) / 5.0f;
        p.gun = i >= 3;
        takeGun.push_back(p);
    }
    Pose shot = aim[0];
    shot.recoil = 4;
    shot.flash = true;
    Save(out, "Scientist_1_Idle_Right.png", idleRight, 4, 1);
    Save(out, "Scientist_2_Head_turn.png", turn, 4, 1);
    Save(out, "Scientist_3_Idle_Left.png", idleLeft, 4, 1);
    Save(out, "Scientist_4_Take_out_Gun.png", takeGun, 4, 2);
    Save(out, "Scientist_5_Aim_Idle.png", aim, 4, 1);
    Save(out, "Scientist_6_Shoot.png", {shot}, 1, 1);
}
} // namespace GenImages
