#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundData.h"
#include "engine/core/Component.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameState.h"
#include "engine/core/GameStateManager.h"
#include "platform/AudioFormat.h"
#include "platform/AudioTestWav.h"
#include "platform/Clock.h"
#include "support/FakeClock.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <memory>

using namespace KestrelEngine;

namespace
{
class CountingState : public GameState
{
public:
    void Load() override {}
    void Unload() override {}
    void Init() override {}
    void Free() override {}
    void Update() override { ++updates; }
    void Draw() override { ++draws; }
    void DrawUI() override {}
    void FixedUpdate() override { ++fixedUpdates; }
    int updates = 0;
    int draws = 0;
    int fixedUpdates = 0;
};

// An engine at 60 FPS whose clock the test moves by hand.
class FrameLoop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resources = std::make_unique<TestSupport::TempResources>();
        resources->Write("Data/config.json", R"([{"Window":{"Width":1280,"Height":720,"MAX FPS":60}}])");
        engine = GameEngine::GetInstance();
        GameStateManager::GetInstance()->currentState = &state;
    }

    // Moves the clock to t ms after the engine started and runs one pass; returns the fixed steps run.
    int PassAt(uint32_t t)
    {
        clock.now = start + t;
        int before = state.fixedUpdates;
        engine->RunFrame();
        return state.fixedUpdates - before;
    }

    uint32_t start = 5000;
    TestSupport::FakeClock clock{5000};
    std::unique_ptr<TestSupport::TempResources> resources;
    GameEngine* engine = nullptr;
    CountingState state;
};
} // namespace

TEST_F(FrameLoop, RunsOnlyOnceAFullStepHasPassed)
{
    struct Pass
    {
        uint32_t t;
        bool runs;
        int steps;
    };
    // lastFrameTime starts at 0; the accumulator also grows on passes that do not run.
    const Pass passes[] = {{10, false, 0}, {16, false, 0}, {17, true, 1}, {30, false, 0},
                           {34, true, 1},  {50, false, 0}, {67, true, 2}};
    for (const Pass& pass : passes)
    {
        int updatesBefore = state.updates;
        EXPECT_EQ(PassAt(pass.t), pass.steps) << "t=" << pass.t;
        EXPECT_EQ(state.updates - updatesBefore, pass.runs ? 1 : 0) << "t=" << pass.t;
    }
}

TEST_F(FrameLoop, OnTimeFramesRunOneStepAndOccasionallyTwo)
{
    PassAt(17);
    int ones = 0;
    int twos = 0;
    for (uint32_t t = 34; t < 34 + 17 * 60; t += 17)
    {
        int steps = PassAt(t);
        ones += steps == 1;
        twos += steps == 2;
    }
    EXPECT_EQ(ones + twos, 60);
    EXPECT_GT(ones, 50);
    EXPECT_GE(twos, 1); // 17 ms frames drift past 1/60 s steps
    EXPECT_DOUBLE_EQ(engine->frameDelta, 0.017);
}

TEST_F(FrameLoop, StepsAfterALongGapAreBoundedByTheFrameCap)
{
    PassAt(17);
    EXPECT_EQ(PassAt(10017), 3);
    EXPECT_NEAR(engine->frameDelta, 10.0, 1e-9);
    EXPECT_EQ(PassAt(10034), 1);
    EXPECT_EQ(engine->MaxStepsPerFrame(), 3);
}

TEST_F(FrameLoop, InactiveWindowRunsNoFrameAndTheNextFrameMeasuresTheWholeGap)
{
    PassAt(17);
    engine->windowActive = false;
    EXPECT_EQ(PassAt(500), 0);
    EXPECT_EQ(PassAt(1000), 0);
    EXPECT_EQ(state.updates, 1);
    engine->windowActive = true;
    PassAt(1017);
    EXPECT_EQ(state.updates, 2);
    EXPECT_NEAR(engine->frameDelta, 1.0, 1e-9);
    EXPECT_FLOAT_EQ(ClampedFrameDelta(), 0.05f);
}

TEST_F(FrameLoop, StateChangedDuringUpdateIsUsedForTheRestOfTheFrame)
{
    class Switcher : public CountingState
    {
    public:
        void Update() override
        {
            CountingState::Update();
            GameStateManager::GetInstance()->ChangeState(next);
        }
        GameState* next = nullptr;
    } switcher;
    switcher.next = &state;
    GameStateManager::GetInstance()->currentState = &switcher;
    PassAt(17);
    EXPECT_EQ(switcher.updates, 1);
    EXPECT_EQ(state.draws, 1);
    EXPECT_EQ(switcher.draws, 0);
}

namespace
{
struct CountingComponent : Component
{
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void Draw() override { ++draws; }
    int updates = 0;
    int fixedUpdates = 0;
    int draws = 0;
};
} // namespace

TEST_F(FrameLoop, EntitiesRunEachFixedStepThenUpdateThenDrawUnlessHidden)
{
    GameObject* shown = Factory::GetInstance()->Create<GameObject>();
    GameObject* hidden = Factory::GetInstance()->Create<GameObject>();
    GameObject* inactive = Factory::GetInstance()->Create<GameObject>();
    auto* a = shown->AddComponent<CountingComponent>();
    auto* b = hidden->AddComponent<CountingComponent>();
    auto* c = inactive->AddComponent<CountingComponent>();
    hidden->hidden = true;
    inactive->active = false;
    PassAt(17);
    PassAt(50); // two steps
    EXPECT_EQ(a->fixedUpdates, 3);
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(a->draws, 2);
    EXPECT_EQ(b->updates, 2);
    EXPECT_EQ(b->draws, 0);
    EXPECT_EQ(c->updates + c->fixedUpdates + c->draws, 0);
}

TEST_F(FrameLoop, SoundPausesWhileTheWindowIsInactiveAndResumesOnReturn)
{
    PassAt(17);
    EXPECT_FALSE(AudioEngine::GetInstance()->IsPaused());
    engine->windowActive = false;
    PassAt(34);
    EXPECT_TRUE(AudioEngine::GetInstance()->IsPaused());
    engine->windowActive = true;
    PassAt(51);
    EXPECT_FALSE(AudioEngine::GetInstance()->IsPaused());
}

// The voices are walked when the pause changes, not every frame: a voice the device holds on its own
// stays held through active frames, and only leaving and regaining focus pauses and resumes it.
TEST_F(FrameLoop, FramesTouchTheVoicesOnlyWhenThePauseChanges)
{
    const std::string wav = (resources->Root() / "loop.wav").string();
    AudioTest::WriteWav(wav, AudioTest::Constant(4410, 8192), Platform::MixRate);
    AudioEngine* audio = AudioEngine::GetInstance();
    SoundData sound;
    audio->LoadSound(sound, wav);
    audio->Play(sound, true, -1);
    ASSERT_FALSE(sound.channel.IsNull());
    Platform::AudioDevice& device = audio->Device();
    device.SetPaused(sound.channel, true);
    struct Pass
    {
        uint32_t t;
        bool active;
        bool voicePaused;
    };
    const Pass passes[] = {
        {17, true, true}, {34, true, true}, {51, false, true}, {68, true, false}, {85, true, false}};
    for (const Pass& pass : passes)
    {
        engine->windowActive = pass.active;
        PassAt(pass.t);
        EXPECT_EQ(device.IsPaused(sound.channel), pass.voicePaused) << "t=" << pass.t;
    }
    audio->StopChannel(sound);
}

// With a clock that keeps fractions, 60 FPS runs a frame on every pass 1/60 s apart, not every 17 ms.
TEST_F(FrameLoop, SixtyFramesASecondOnAClockWithFractions)
{
    double now = start;
    Platform::SetClockSource([&] { return now; });
    // Passes land a hair after each frame is due, as a timed wait wakes: 16.67 ms apart.
    for (int pass = 1; pass <= 600; ++pass)
    {
        now = start + pass * 16.67;
        engine->RunFrame();
    }
    EXPECT_EQ(state.updates, 600);
    EXPECT_EQ(state.fixedUpdates, 600);
}

// The loop sleeps for what MsUntilFrameDue says: the rest of the fixed step, none when a frame is due, and
// until a message comes while the window is inactive.
TEST_F(FrameLoop, TimeUntilTheNextFrameIsTheRestOfTheStep)
{
    PassAt(17);
    struct Case
    {
        double t;
        double expected;
    };
    const Case cases[] = {{17.0, 1000.0 / 60.0},
                          {20.0, 1000.0 / 60.0 - 3.0},
                          {33.5, 1000.0 / 60.0 - 16.5},
                          {34.0, 0.0},
                          {90.0, 0.0}};
    double now = start;
    Platform::SetClockSource([&] { return now; });
    for (const Case& c : cases)
    {
        now = start + c.t;
        EXPECT_NEAR(engine->MsUntilFrameDue(), c.expected, 1e-9) << "t=" << c.t;
    }
    now = start + 34.0;
    const uint64_t frames = engine->framesRun;
    engine->RunFrame();
    EXPECT_EQ(engine->framesRun, frames + 1);
    engine->windowActive = false;
    EXPECT_LT(engine->MsUntilFrameDue(), 0.0);
}
