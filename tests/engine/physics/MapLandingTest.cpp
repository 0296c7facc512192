// Bodies of the game's sizes meeting a layer of 64-unit cells (the game's) at every speed the game gives
// them and every frame length up to the clamp, integrated and resolved frame by frame as the game does:
// they end every frame touching the floor, the step or the ceiling they met, never inside it.
#include "PhysicsTestSupport.h"
#include "engine/physics/ContactBits.h"
#include <cmath>
#include <sstream>
#include <string>

using namespace KestrelEngine;

namespace
{
using MapLandingTest = PhysicsTest::PhysicsWorld;

constexpr float kCell = 64.0f;
constexpr float kTolerance = 1e-3f;
// What a frame of gravity adds to a speed, per second of frame (gravity times 0.99), and the speed cap.
constexpr double kGravity = 1470.0 * 0.99;
constexpr float kSpeedCap = 900.0f;

struct Shape
{
    const char* name;
    float width, height;
    bool fromRecord; // widened while it falls fast
};

const Shape kShapes[] = {{"Solid", 50, 100, false},
                         {"Liquid", 50, 50, false},
                         {"Gas", 40, 40, false},
                         {"crate", 64, 64, true},
                         {"enemy", 60, 130, true}};
// A slow fall, the jump's speed, and the speed cap a long fall, a crate bounce, a fan or a shove reach.
const float kSpeeds[] = {300.0f, 600.0f, 900.0f};
// 60, 30 and 20 frames a second; 0.05 s is the clamp.
const double kFrames[] = {1.0 / 60.0, 1.0 / 30.0, 0.05};
// The distance from the surface, in first frames of travel beyond a tenth of one, so the frame that meets
// it would go in to depths from 0.9 to 0.1 of its travel.
const float kPhases[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f};

// Column 6 is centred at x = 384 and spans 352..416. Row 6 is the floor (top at y = -352); in the step
// picture column 6 of row 5 stands on it (top at y = -288); row 1 is the ceiling (bottom at y = -96).
const std::vector<std::string> kFloor = {"..............", "..............", "..............",
                                         "..............", "..............", "..............",
                                         "##############"};
const std::vector<std::string> kStep = {"..............", "..............", "..............",
                                        "..............", "..............", "......#.......",
                                        "##############"};
const std::vector<std::string> kCeiling = {"..............", "##############", "..............",
                                           "..............", "..............", "..............",
                                           "..............", "..............", "##############"};
constexpr int kColumn = 6;
constexpr float kFloorTop = -352.0f;
constexpr float kStepTop = -288.0f;
constexpr float kCeilingBottom = -96.0f;

// Landing points across the column: the centre on its left edge, one unit in from it, its middle, one
// unit in from its right edge, on its right edge.
const float kLandingX[] = {352.0f, 353.0f, 384.0f, 415.0f, 416.0f};

struct Surface
{
    const char* name;
    const std::vector<std::string>* picture;
    float level; // y of the surface met
    bool ceiling;
};
const Surface kSurfaces[] = {{"floor", &kFloor, kFloorTop, false},
                             {"one-tile step", &kStep, kStepTop, false},
                             {"ceiling", &kCeiling, kCeilingBottom, true}};

// How far the box of a body reaches into the solid cells of the picture (0 when it only touches them).
float Depth(const std::vector<std::string>& picture, float x, float y, float w, float h)
{
    float deepest = 0.0f;
    for (std::size_t r = 0; r < picture.size(); ++r)
    {
        for (std::size_t c = 0; c < picture[r].size(); ++c)
        {
            if (picture[r][c] != '#')
            {
                continue;
            }
            const float cellX = kCell * static_cast<float>(c);
            const float cellY = -kCell * static_cast<float>(r);
            const float overlapX =
                std::fmin(x + w / 2, cellX + kCell / 2) - std::fmax(x - w / 2, cellX - kCell / 2);
            const float overlapY =
                std::fmin(y + h / 2, cellY + kCell / 2) - std::fmax(y - h / 2, cellY - kCell / 2);
            deepest = std::fmax(deepest, std::fmin(overlapX, overlapY));
        }
    }
    return deepest;
}
} // namespace

TEST_F(MapLandingTest, EveryBodyEndsEveryFrameOnTheSurfaceItMetNeverInsideIt)
{
    int failures = 0;
    for (const Surface& surface : kSurfaces)
    {
        Map* map = PhysicsTest::MakeMap(*surface.picture, kCell);
        for (const Shape& shape : kShapes)
        {
            RigidBody* body = MakeBody(0.0f, 0.0f, shape.width, shape.height);
            for (float speed : kSpeeds)
            {
                for (double frame : kFrames)
                {
                    SetFrameTime(frame);
                    for (float x : kLandingX)
                    {
                        for (float phase : kPhases)
                        {
                            std::ostringstream what;
                            what << shape.name << " onto the " << surface.name << " at " << speed << "/s, "
                                 << frame * 1000.0 << " ms frames, x " << x << ", " << phase
                                 << " of a frame further";
                            body->width = shape.width;
                            body->height = shape.height;
                            body->savedWidth = shape.fromRecord ? shape.width : -1.0f;
                            body->savedHeight = shape.fromRecord ? shape.height : -1.0f;
                            body->mapContactFlags = 0;
                            // Met within the first frame, at a depth the phase sets.
                            const float gain = static_cast<float>(kGravity * frame);
                            const float firstSpeed =
                                surface.ceiling ? speed - gain : std::fmin(kSpeedCap, speed + gain);
                            const float gap = firstSpeed * static_cast<float>(frame) * (0.1f + phase);
                            const float y = surface.ceiling ? surface.level - shape.height / 2 - gap
                                                            : surface.level + shape.height / 2 + gap;
                            Position(*body) = Vec3(x, y, 0.0f);
                            Velocity(*body) = Vec3(0.0f, surface.ceiling ? speed : -speed, 0.0f);
                            bool touched = false;
                            for (int f = 0; f < 40 && !touched; ++f)
                            {
                                body->Update();
                                map->ResolveCollision(*body);
                                const Vec3 p = Position(*body);
                                const float depth =
                                    Depth(*surface.picture, p.x, p.y, body->width, body->height);
                                const float edge =
                                    surface.ceiling ? p.y + body->height / 2 : p.y - body->height / 2;
                                touched = std::fabs(edge - surface.level) < kTolerance;
                                if (depth > kTolerance || p.x != x)
                                {
                                    ADD_FAILURE() << what.str() << ": frame " << f << " ends at (" << p.x
                                                  << ", " << p.y << "), " << depth << " deep";
                                    ++failures;
                                    break;
                                }
                            }
                            if (!touched)
                            {
                                ADD_FAILURE() << what.str() << ": never came to touch the surface, at ("
                                              << Position(*body).x << ", " << Position(*body).y << ")";
                                ++failures;
                            }
                            if (failures > 20)
                            {
                                return;
                            }
                        }
                    }
                }
            }
        }
    }
}

// Walked into at the walking speed or a fan's, on the longest frame, a one-tile step stops the body at
// its face: its side probes stand in the step, which it did not come down onto.
TEST_F(MapLandingTest, AStepWalkedIntoAtSpeedStopsTheBodyAtItsFace)
{
    Map* map = PhysicsTest::MakeMap(kStep, kCell);
    SetFrameTime(0.05);
    const float stepFace = 352.0f;
    for (const Shape& shape : kShapes)
    {
        for (float speed : {200.0f, 900.0f})
        {
            SCOPED_TRACE(std::string(shape.name) + " at " + std::to_string(speed));
            // Standing on the floor, its right edge 2 units short of the step.
            RigidBody* body = MakeBody(stepFace - shape.width / 2 - 2.0f, kFloorTop + shape.height / 2,
                                       shape.width, shape.height);
            for (int f = 0; f < 4; ++f)
            {
                Velocity(*body).x = speed;
                body->Update();
                map->ResolveCollision(*body);
            }
            EXPECT_FLOAT_EQ(Position(*body).x + body->width / 2, stepFace);
            EXPECT_FLOAT_EQ(Position(*body).y - body->height / 2, kFloorTop);
            EXPECT_NE(body->mapContactFlags & kContactRight, 0);
        }
    }
}

// Put inside the rock (a teleport, a vent exit onto a floor, a level edited under it), a body goes to the
// nearest place where it is out, rising when rising is as near as anything.
TEST_F(MapLandingTest, ABodyPutInsideTheRockGoesToTheNearestFreePlace)
{
    struct Put
    {
        const char* what;
        std::vector<std::string> picture;
        float x, y, w, h;
        float toX, toY;
    };
    const Put cases[] = {
        {"a Solid with its lower half in the floor", kFloor, 384, -352, 50, 100, 384, -302},
        {"a Liquid 9 into the floor at a vent's centre", kFloor, 384, -336, 50, 50, 384, -327},
        {"a Gas 5 into a wall's face",
         {"..............", "..............", "......#.......", "..............", "##############"},
         337,
         -128,
         40,
         40,
         332,
         -128},
        {"a Solid in a tunnel lower than itself, near the tunnel's mouth",
         {"..............", "..............", "######........", "..............", "##############"},
         288,
         -192,
         50,
         100,
         377,
         -174},
    };
    for (const Put& c : cases)
    {
        SCOPED_TRACE(c.what);
        Map* map = PhysicsTest::MakeMap(c.picture, kCell);
        RigidBody* body = MakeBody(c.x, c.y, c.w, c.h);
        map->ResolveCollision(*body);
        EXPECT_FLOAT_EQ(Position(*body).x, c.toX);
        EXPECT_FLOAT_EQ(Position(*body).y, c.toY);
        EXPECT_LE(Depth(c.picture, Position(*body).x, Position(*body).y, c.w, c.h), kTolerance);
    }
}
