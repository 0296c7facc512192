/*
 * Exercises the singleton that fades one of three full-screen overlays in and out and swaps the
 * current game state at the opaque point. StartFade picks an overlay, a speed, a target state and
 * a starting mode. Each Step moves alpha by the speed times the frame delta, with the delta capped
 * at 0.05 s. After a step that finds the overlay fully opaque, the fade switches to the pending
 * state and then fades back down to idle. Tests drive Step through Steps or run whole engine
 * frames, and LoggingState records when each state is freed, initialised and updated.
 */
#include "engine/graphics/FadeSystem.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameState.h"
#include "engine/core/GameStateManager.h"
#include "engine/graphics/Mesh.h"
#include "support/FakeClock.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
// Records the order of its calls into a shared log.
class LoggingState : public GameState
{
public:
    // The log is held by reference, so both states write into the fixture's single vector and
    // their calls keep their relative order.
    LoggingState(std::string label, std::vector<std::string>& log) : label(std::move(label)), log(log) {}
    void Load() override {}
    void Unload() override {}
    void Init() override { log.push_back(label + ".Init"); }
    void Free() override { log.push_back(label + ".Free"); }
    void Update() override { log.push_back(label + ".Update"); }
    void Draw() override {}
    void DrawUI() override {}

    std::string label;
    std::vector<std::string>& log;
};

class FadeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resources = std::make_unique<TestSupport::TempResources>();
        // The config file is written before the engine singleton is first fetched, giving a 1280 x
        // 720 window at 60 fps.
        resources->Write("Data/config.json", R"([{"Window":{"Width":1280,"Height":720,"MAX FPS":60}}])");
        engine = GameEngine::GetInstance();
        // The manager starts on first directly, without an Init, so the log holds only calls
        // caused by fades and frames.
        GameStateManager::GetInstance()->currentState = &first;
        fades = FadeSystem::GetInstance();
    }

    float Alpha(int overlay) const { return fades->overlays[overlay]->GetComponent<Mesh>()->alpha; }
    GameState* Current() const { return GameStateManager::GetInstance()->currentState; }
    // Fade steps of d seconds each.
    void Steps(int count, double d)
    {
        // Every Step in a batch sees the same delta.
        engine->frameDelta = d;
        for (int i = 0; i < count; ++i)
        {
            fades->Step();
        }
    }

    // Its now field is set before each RunFrame in the frame-order test.
    TestSupport::FakeClock clock;
    std::unique_ptr<TestSupport::TempResources> resources;
    GameEngine* engine = nullptr;
    FadeSystem* fades = nullptr;
    std::vector<std::string> log;
    LoggingState first{"first", log};
    LoggingState second{"second", log};
};
} // namespace

TEST_F(FadeTest, ThreeInactiveTransparentScreenOverlaysAboveEverything)
{
    ASSERT_EQ(fades->overlays.size(), 3u);
    EXPECT_EQ(fades->mode, FadeSystem::kIdle);
    const char* files[] = {"White.png", "White.png", "LoadingScreen.png"};
    const float reds[] = {0.0f, 1.0f, 1.0f};
    for (int i = 0; i < 3; ++i)
    {
        GameObject* overlay = fades->overlays[i];
        const Mesh* mesh = overlay->GetComponent<Mesh>();
        EXPECT_FALSE(overlay->active);
        EXPECT_EQ(mesh->alpha, 0.0f);
        EXPECT_EQ(mesh->vertices[0].r, reds[i]);
        EXPECT_EQ(mesh->texture->name,
                  (i < 2 ? EnginePath(EngineKey::TextureFolder) : GamePath(GameKey::TextureFolder)) +
                      files[i]);
        EXPECT_EQ(overlay->depthOffset, 200.0f);
        // DepthKey comes out 1.2 below the depth offset.
        EXPECT_EQ(overlay->DepthKey(), 200.0f - 1.2f);
    }
    EXPECT_EQ(fades->overlays[0]->GetComponent<Mesh>()->textureFilter, kGlLinear);
    EXPECT_EQ(fades->overlays[2]->GetComponent<Mesh>()->textureFilter, kGlNearest);
}

TEST_F(FadeTest, StateChangesOnTheStepAfterTheOneThatMadeTheOverlayOpaque)
{
    // Speed 2 at 0.05 s per step adds 0.1 alpha per step.
    fades->StartFade(&second, 0, 2.0f, FadeSystem::kFadingIn);
    EXPECT_TRUE(fades->overlays[0]->active);
    Steps(10, 0.05); // alpha 0.1 per step: exactly 1 after ten steps
    EXPECT_NEAR(Alpha(0), 1.0f, 1e-5f);
    const float reached = Alpha(0);
    if (reached < 1.0f)
    {
        Steps(1, 0.05); // float sums may land a hair under 1: one more step to pass it
    }
    EXPECT_EQ(Current(), &first);
    EXPECT_EQ(fades->mode, FadeSystem::kFadingIn);
    Steps(1, 0.05);
    EXPECT_EQ(Current(), &second);
    EXPECT_EQ(Alpha(0), 1.0f);
    EXPECT_EQ(fades->mode, FadeSystem::kFadingOut);
    EXPECT_EQ(fades->pendingState, &second); // not cleared
    // Fading out at 0.1 per step, nine steps leave about 0.1, so the overlay is still active;
    // three more cover reaching 0, the step that ends the fade, and float slack.
    Steps(9, 0.05);
    EXPECT_TRUE(fades->overlays[0]->active);
    Steps(3, 0.05);
    EXPECT_EQ(fades->mode, FadeSystem::kIdle);
    EXPECT_EQ(Alpha(0), 0.0f);
    EXPECT_FALSE(fades->overlays[0]->active);
}

// Steps of exactly an eighth: the overlay stands at exactly 1 (and later 0) for one step before the
// state changes (and the fade ends).
TEST_F(FadeTest, TheStepThatFindsTheOverlayFullyOpaqueChangesTheState)
{
    // Speed 4 at 1/32 s gives steps of 0.125, which are exact in binary floating point, so the
    // alphas can be compared with ASSERT_EQ.
    fades->StartFade(&second, 0, 4.0f, FadeSystem::kFadingIn);
    for (int step = 1; step <= 8; ++step)
    {
        Steps(1, 1.0 / 32.0);
        ASSERT_EQ(Alpha(0), 0.125f * static_cast<float>(step));
        ASSERT_EQ(Current(), &first) << "step " << step;
    }
    Steps(1, 1.0 / 32.0);
    EXPECT_EQ(Current(), &second);
    EXPECT_EQ(Alpha(0), 1.0f);
    EXPECT_EQ(fades->mode, FadeSystem::kFadingOut);
    for (int step = 1; step <= 8; ++step)
    {
        Steps(1, 1.0 / 32.0);
        ASSERT_EQ(Alpha(0), 1.0f - 0.125f * static_cast<float>(step));
        ASSERT_EQ(fades->mode, FadeSystem::kFadingOut) << "step " << step;
    }
    Steps(1, 1.0 / 32.0);
    EXPECT_EQ(fades->mode, FadeSystem::kIdle);
    EXPECT_EQ(Alpha(0), 0.0f);
    EXPECT_FALSE(fades->overlays[0]->active);
}

TEST_F(FadeTest, LongFramesAdvanceByTheCapOnly)
{
    fades->StartFade(nullptr, 1, 2.0f, FadeSystem::kFadingIn);
    // The 0.7 s frame counts as 0.05 s: 2 x 0.05 = 0.1 alpha.
    Steps(1, 0.7);
    EXPECT_FLOAT_EQ(Alpha(1), 0.1f);
}

TEST_F(FadeTest, ModeOneChangesStateAtOnceAndOnlyClears)
{
    // Starting in the fading-out mode switches to second and makes overlay 2 opaque at once; 21
    // steps of 0.1 take it down to 0 and then to idle.
    fades->StartFade(&second, 2, 1.0f, FadeSystem::kFadingOut);
    EXPECT_EQ(Current(), &second);
    EXPECT_EQ(Alpha(2), 1.0f);
    EXPECT_TRUE(fades->overlays[2]->active);
    EXPECT_EQ(fades->currentOverlay, 2);
    // Clearing the log after the switch means any later Init or Free would show up as a second
    // change.
    log.clear();
    Steps(21, 0.05);
    EXPECT_EQ(fades->mode, FadeSystem::kIdle);
    EXPECT_TRUE(log.empty()); // no second change
}

TEST_F(FadeTest, OutOfRangeIndexKeepsTheOverlayAndNullStateOnlyFades)
{
    fades->StartFade(nullptr, 1, 2.0f, FadeSystem::kFadingIn);
    // Indexes 5 and -1 fall outside the three overlays, and currentOverlay stays at 1 after each.
    fades->StartFade(nullptr, 5, 2.0f, FadeSystem::kFadingIn);
    EXPECT_EQ(fades->currentOverlay, 1);
    fades->StartFade(nullptr, -1, 2.0f, FadeSystem::kFadingIn);
    EXPECT_EQ(fades->currentOverlay, 1);
    // Twelve steps reach opacity and the step after it, so the mode turns to fading out, yet with
    // no pending state the current state stays first.
    Steps(12, 0.05);
    EXPECT_EQ(fades->mode, FadeSystem::kFadingOut);
    EXPECT_EQ(Current(), &first);
}

// Inside the frame the fade runs before the state's updates, so the new state's first update comes in
// the frame of the change.
TEST_F(FadeTest, FrameRunsTheFadeBeforeTheStateUpdates)
{
    fades->StartFade(&second, 0, 20.0f, FadeSystem::kFadingIn); // 1 / 60 s x 20: opaque in three steps
    uint32_t t = 0;
    for (int frame = 0; frame < 5 && Current() != &second; ++frame)
    {
        // Each frame moves the fake clock on by 17 ms, and the loop stops on the frame of the
        // change, after at most five frames.
        t += 17;
        clock.now = 1000 + t;
        engine->RunFrame();
    }
    ASSERT_EQ(Current(), &second);
    // The last three entries show the old state freed and the new one initialised and updated, all
    // within the same frame.
    const std::vector<std::string> tail(log.end() - 3, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"first.Free", "second.Init", "second.Update"}));
}
