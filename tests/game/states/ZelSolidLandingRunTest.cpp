// The player's report, replayed through the level runner at the game's 60 FPS: in level 2, with the crate
// pushed onto its floor switch (the recorded play-through up to there), the Solid holds Right and Space
// for 1.5 s. It jumps from beside the crate, bounces off the crate's top and comes down right of it,
// fast. At every frame length up to the clamp, and on the uneven frames of a busy machine, it must land
// on the floor's surface and walk on, never end a frame inside the floor. The hops the whole-program
// script makes in the real game, over the crate and back again twice, land the same way.
#include "LevelRun.h"
#include "engine/physics/ContactBits.h"
#include "game/levels/Playthrough.h"
#include "game/ui/ZelDialogueSystem.h"
#include "platform/Clock.h"
#include "platform/VirtualKeys.h"
#include <cmath>
#include <string>
#include <vector>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
constexpr int kGameFps = 60;
// The recording's frame at which Right and Space go down together, after the crate is let go.
constexpr int kHopFrame = 498;
// The floor on both sides of the crate's switch: its top is the edge of rows 11 and 12 (64-unit cells).
constexpr float kFloorTop = -736.0f;
constexpr float kSolidHalfHeight = 50.0f;
constexpr float kSolidHalfWidth = 25.0f;
constexpr float kFloorLeft = 1450.0f;
constexpr float kFloorRight = 1900.0f;
// From where the crate was found to the door beyond its switch.
constexpr float kSpanLeft = 1050.0f;
constexpr double kHoldMs = 1500.0;
constexpr double kAfterMs = 1000.0;
// Walking to the crate from where a hop came down takes a second or two.
constexpr double kWalkLimitMs = 10000.0;
// Past any hop, walk and dialogue.
constexpr int kFrameLimit = 20000;

std::filesystem::path LevelTwoRecording()
{
    return TestSupport::SourceResources().parent_path() / "tests" / "game" / "levels" / "playthroughs" /
           "level2.txt";
}

// The lengths of the frames, in turn (fractions of a millisecond kept, as the game's clock keeps them).
struct Frames
{
    const char* name;
    std::vector<double> lengths;
};

void PrintTo(const Frames& frames, std::ostream* out)
{
    *out << frames.name;
}

class SolidLanding : public StatesTest::LevelRun, public ::testing::WithParamInterface<Frames>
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

    // The next frame of the pattern; its length.
    double NextFrame()
    {
        const std::vector<double>& lengths = GetParam().lengths;
        const double length = lengths[next++ % lengths.size()];
        Tick(length);
        return length;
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

    const Transform& Body() const { return *player->body->GetComponent<Transform>(); }
    float Bottom() const { return Body().position.y - kSolidHalfHeight; }
    bool UpPromptShown() const
    {
        return player->shownPrompt == player->prompts[0] && player->prompts[0]->active;
    }
    static bool DialogueShown() { return ZelDialogueSystem::GetInstance()->IsShowing(); }

    // Runs frames until done() or for limitMs of play, as a player plays: each line of a dialogue met is
    // answered with Return, and time under a dialogue (which holds every body still) is not play. A
    // failure when the Solid dies or ends a frame inside the floor between the crate's first place and the
    // door stops it. Whether done() came true.
    template <typename Done> bool Play(double limitMs, Done done, const std::string& what)
    {
        double played = 0.0;
        bool returnDown = false;
        for (int frames = 0; played < limitMs && !done(); ++frames)
        {
            const bool answering = DialogueShown() || returnDown;
            if (answering)
            {
                returnDown = !returnDown;
                Playthrough::Press(Vk::Return, returnDown);
            }
            const double length = NextFrame();
            played += answering ? 0.0 : length;
            const Vec3 p = Body().position;
            if (frames > kFrameLimit || player->lifeState != LifeState::Alive ||
                (p.x > kSpanLeft && p.x < kFloorRight && Bottom() < kFloorTop - 0.01f))
            {
                ADD_FAILURE() << what << ": at (" << p.x << ", " << p.y << "), " << kFloorTop - Bottom()
                              << " into the floor, life " << player->lifeState << ", dialogue "
                              << DialogueShown() << ", " << frames << " frames";
                return false;
            }
        }
        return done();
    }
    void PlayFor(double ms, const std::string& what)
    {
        Play(
            ms, [] { return false; }, what);
    }

    // Holds a direction until the Up prompt shows beside the crate, as the script does.
    void WalkToCrate(int key, const std::string& what)
    {
        Playthrough::Press(key, true);
        const bool found = Play(
            kWalkLimitMs, [this] { return UpPromptShown(); }, what);
        Playthrough::Press(key, false);
        ASSERT_TRUE(found) << what << ": no Up prompt beside the crate, the Solid at x " << Body().position.x;
    }

    // Direction and Space held together for 1.5 s of play and let go; a second of play later the Solid
    // stands on the floor's surface on the crate's other side.
    void Hop(int key, const std::string& what)
    {
        const float crateX = crate->GetComponent<Transform>()->position.x;
        const float crateHalfWidth = crate->GetComponent<RigidBody>()->GetWidth() / 2;
        Playthrough::Press(key, true);
        Playthrough::Press(Vk::Space, true);
        PlayFor(kHoldMs, what);
        Playthrough::Press(key, false);
        Playthrough::Press(Vk::Space, false);
        ASSERT_FALSE(HasFailure());
        PlayFor(kAfterMs, what);
        ASSERT_FALSE(HasFailure());
        const float x = Body().position.x;
        EXPECT_FLOAT_EQ(Bottom(), kFloorTop) << what << ": not standing on the floor, at x " << x;
        EXPECT_NE(player->bodyRigidBody->mapContactFlags & kContactBottom, 0) << what;
        if (key == Vk::Right)
        {
            EXPECT_GT(x - kSolidHalfWidth, crateX + crateHalfWidth) << what << ": not right of the crate";
        }
        else
        {
            EXPECT_LT(x + kSolidHalfWidth, crateX - crateHalfWidth) << what << ": not left of the crate";
        }
    }

    GameObject* FirstCrate() const
    {
        for (GameObject* object : game->ObjectsOf(2))
        {
            if (object->objectName == "Crate")
            {
                return object;
            }
        }
        return nullptr;
    }

    double now = 0.0;
    std::size_t next = 0;
    GameObject* crate = nullptr;
};

TEST_P(SolidLanding, RightAndSpaceFromBesideTheCrateLandOnTheFloorAndWalkOn)
{
    PushTheCrateOntoItsSwitch();
    const Transform& body = Body();
    Playthrough::Press(Vk::Right, true);
    Playthrough::Press(Vk::Space, true);
    bool overTheFloor = false;
    float deepest = 0.0f;
    float landedX = 0.0f;
    for (double t = 0.0; t < kHoldMs + kAfterMs;)
    {
        if (t >= kHoldMs)
        {
            Playthrough::Press(Vk::Space, false);
        }
        t += NextFrame();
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

// The whole-program script's hops: over the crate, back to it and over it the other way, twice, each
// hop from where the Up prompt first showed.
TEST_P(SolidLanding, HopsOverTheCrateAndBackLandOnTheFloorEveryTime)
{
    PushTheCrateOntoItsSwitch();
    crate = FirstCrate();
    ASSERT_NE(crate, nullptr);
    for (int round = 1; round <= 2; ++round)
    {
        const std::string name = "round " + std::to_string(round);
        ASSERT_NO_FATAL_FAILURE(Hop(Vk::Right, name + " right"));
        ASSERT_NO_FATAL_FAILURE(WalkToCrate(Vk::Left, name + " back to the crate"));
        ASSERT_NO_FATAL_FAILURE(Hop(Vk::Left, name + " back"));
        ASSERT_NO_FATAL_FAILURE(WalkToCrate(Vk::Right, name + " to the crate again"));
    }
}

// 60, 30 and 20 frames a second (a frame runs once its step is due, a hair after it), 50 ms being the
// engine's clamp; 40 ms, a long frame of a busy machine, on which the landing used to sink the Solid a
// whole row into the floor and hold it there; and the uneven frames of a busy machine, some past the clamp.
INSTANTIATE_TEST_SUITE_P(FrameLengths, SolidLanding,
                         ::testing::Values(Frames{"16ms", {16.7}}, Frames{"33ms", {33.4}},
                                           Frames{"50ms", {50.0}}, Frames{"40ms", {40.0}},
                                           Frames{"Busy", {16.7, 50.0, 23.3, 40.0, 90.0, 16.7, 33.4, 61.0}}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
