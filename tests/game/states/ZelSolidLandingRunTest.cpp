// The player's report, replayed through the level runner at the game's 60 FPS: in level 2, with the crate
// pushed onto its floor switch (the recorded play-through up to there), the Solid holds Right and Space
// for 1.5 s. It jumps from beside the crate, bounces off the crate's top and comes down right of it,
// fast. At every frame length up to the clamp it must land on the floor's surface and walk on, never
// end a frame inside the floor.
#include "LevelRun.h"
#include "engine/physics/ContactBits.h"
#include "game/levels/Playthrough.h"
#include "platform/Clock.h"
#include "platform/VirtualKeys.h"
#include <cmath>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
constexpr int kGameFps = 60;
// The recording's frame at which Right and Space go down together, after the crate is let go.
constexpr int kHopFrame = 498;
// The floor right of the crate's switch: its top is the edge of rows 11 and 12 (64-unit cells).
constexpr float kFloorTop = -736.0f;
constexpr float kSolidHalfHeight = 50.0f;
constexpr float kFloorLeft = 1450.0f;
constexpr float kFloorRight = 1900.0f;
constexpr double kHoldMs = 1500.0;
constexpr double kAfterMs = 1000.0;

std::filesystem::path LevelTwoRecording()
{
    return TestSupport::SourceResources().parent_path() / "tests" / "game" / "levels" / "playthroughs" /
           "level2.txt";
}

// Frames of the given length (fractions of a millisecond kept, as the game's clock keeps them).
class SolidLanding : public StatesTest::LevelRun, public ::testing::WithParamInterface<double>
{
protected:
    SolidLanding() : LevelRun(kGameFps)
    {
        now = clock.now;
        Platform::SetClockSource([this] { return now; });
    }

    void Tick(double milliseconds)
    {
        now += milliseconds;
        engine->RunFrame();
    }

    // The recording up to the hop: wake, push the crate onto the switch, let go. 20 ms frames, as recorded.
    void PushTheCrateOntoItsSwitch()
    {
        Playthrough::Script script = Playthrough::Load(LevelTwoRecording());
        ASSERT_EQ(script.error, "");
        std::erase_if(script.events,
                      [](const Playthrough::KeyEvent& event) { return event.frame >= kHopFrame; });
        const int lastKey = script.LastFrame();
        const Playthrough::Outcome outcome = Playthrough::Replay(
            script, [this] { Tick(static_cast<double>(kFrameMs)); }, kHopFrame - 1 - lastKey);
        ASSERT_FALSE(outcome.finished || outcome.died) << outcome.Describe();
    }

    double now = 0.0;
};

TEST_P(SolidLanding, RightAndSpaceFromBesideTheCrateLandOnTheFloorAndWalkOn)
{
    PushTheCrateOntoItsSwitch();
    const double frame = GetParam();
    const Transform& body = *player->body->GetComponent<Transform>();
    Playthrough::Press(Vk::Right, true);
    Playthrough::Press(Vk::Space, true);
    bool overTheFloor = false;
    float deepest = 0.0f;
    float landedX = 0.0f;
    for (double t = 0.0; t < kHoldMs + kAfterMs; t += frame)
    {
        if (t >= kHoldMs)
        {
            Playthrough::Press(Vk::Space, false);
        }
        Tick(frame);
        ASSERT_EQ(player->lifeState, LifeState::Alive) << "at " << t << " ms";
        const Vec3 p = body.position;
        if (p.x > kFloorLeft && p.x < kFloorRight)
        {
            overTheFloor = true;
            const float depth = kFloorTop - (p.y - kSolidHalfHeight);
            deepest = std::fmax(deepest, depth);
            EXPECT_LE(depth, 0.01f) << "ends the frame at " << t << " ms inside the floor, at (" << p.x
                                    << ", " << p.y << ")";
            if (landedX == 0.0f && std::fabs(depth) < 0.01f)
            {
                landedX = p.x;
            }
        }
    }
    Playthrough::Press(Vk::Right, false);
    EXPECT_TRUE(overTheFloor) << "never came down right of the crate";
    EXPECT_LT(deepest, 0.01f);
    // Standing on the surface, it has walked on to the right after landing there.
    EXPECT_FLOAT_EQ(body.position.y - kSolidHalfHeight, kFloorTop);
    EXPECT_NE(player->bodyRigidBody->mapContactFlags & kContactBottom, 0);
    EXPECT_GT(body.position.x, landedX + 100.0f) << "landed at x " << landedX;
}

// 60, 30 and 20 frames a second (a frame runs once its step is due, a hair after it), 50 ms being the
// engine's clamp; and 40 ms, a long frame of a busy machine, on which the landing used to sink the Solid a
// whole row into the floor and hold it there.
INSTANTIATE_TEST_SUITE_P(FrameLengths, SolidLanding, ::testing::Values(16.7, 33.4, 50.0, 40.0),
                         [](const auto& info)
                         { return std::to_string(static_cast<int>(info.param)) + "ms"; });
} // namespace
