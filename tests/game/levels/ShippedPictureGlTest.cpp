// The shipped scenes drawn through the quad batch give the picture of the same frame drawn one quad per
// call (the graphics engine's reference mode), read back in the same run.
#include "editor/MapEditor.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/ImguiManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/physics/RigidBody.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include "game/states/ZelMainMenu.h"
#include "game/ui/AnimationFinished.h"
#include "game/ui/ZelDialogueSystem.h"
#include "game/ui/ZelPauseMenu.h"
#include "game/ui/ZelUIManager.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "support/FakeClock.h"
#include "support/GlTestWindow.h"
#include "support/ShippedGameTest.h"
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using namespace KestrelEngine;

namespace
{
constexpr int kSettleFrames = 60;

// Batched corners are moved by the model matrix on the CPU, single quads by the GPU's
// projection * view * transform: the two round differently in the last bits, which may move an
// edge that lies within a hair of a pixel centre, or nudge a linearly filtered texel by one step.
// A picture may therefore differ in a few scattered pixels, never in a run of them.
constexpr double kMaxDifferentShare = 0.0005;

struct Difference
{
    int pixels = 0;
    int largest = 0;
};

Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    Difference d;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
    {
        int largest = 0;
        for (size_t c = 0; c < 3; ++c)
        {
            largest = std::max(largest, std::abs(a[i + c] - b[i + c]));
        }
        d.pixels += largest > 0 ? 1 : 0;
        d.largest = std::max(d.largest, largest);
    }
    return d;
}

struct Scene
{
    const char* name;
    std::function<void(class ShippedPicture&)> reach;
};

// Named by its scene in the test list (not dumped as bytes).
void PrintTo(const Scene& scene, std::ostream* out)
{
    *out << scene.name;
}

class ShippedPicture : public TestSupport::ShippedGameTest<Scene>
{
public:
    void TearDown() override
    {
        Platform::SetKeyDown(Platform::Vk::Escape, false);
        ShippedGameTest::TearDown();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }
    void EnterLevel(int level, int settleFrames = kSettleFrames)
    {
        ZelGameLogic* game = ZelGameLogic::GetInstance();
        GameStateManager::GetInstance()->ChangeState(game);
        game->level = level;
        game->player->spawnIndex = 0;
        GameStateManager::GetInstance()->RestartState();
        Frames(settleFrames);
    }
    void OpenTablet(int settleFrames = kSettleFrames)
    {
        EnterLevel(1, settleFrames);
        Platform::SetKeyDown(Platform::Vk::Escape, true);
        Frames(1);
        Platform::SetKeyDown(Platform::Vk::Escape, false);
        ZelPauseMenu* tablet = ZelUIManager::GetInstance()->pauseMenu;
        for (int i = 0; i < 200 && !AnimationFinished(tablet->openAnim); ++i)
        {
            Frames(1);
        }
        ASSERT_TRUE(AnimationFinished(tablet->openAnim));
        Frames(2);
    }
    void OpenDialogue()
    {
        EnterLevel(1);
        ZelDialogueSystem* dialogue = ZelDialogueSystem::GetInstance();
        int id = 0;
        while (id < 100 && !dialogue->HasLines(id))
        {
            ++id;
        }
        dialogue->Start(id, true);
        Frames(10);
        ASSERT_TRUE(dialogue->IsShowing());
    }
    void ShowState(GameState* state, int frames)
    {
        GameStateManager::GetInstance()->ChangeState(state);
        Frames(frames);
    }

    std::vector<uint8_t> Picture(bool batched, const std::string& name)
    {
        GraphicsEngine* graphics = GraphicsEngine::GetInstance();
        graphics->SetBatching(batched);
        GameEngine::GetInstance()->RedrawFrame();
        std::vector<uint8_t> frame = gl.ReadFrame();
        gl.SavePng(name + (batched ? "_batched.png" : "_single.png"));
        counters = graphics->counters;
        graphics->SetBatching(true);
        return frame;
    }

    DrawCounters counters;
};

class StillPicture : public ShippedPicture
{
};

TEST_P(ShippedPicture, BatchedDrawGivesTheSinglePicture)
{
    GetParam().reach(*this);
    const std::string name = GetParam().name;
    const std::vector<uint8_t> single = Picture(false, name);
    const DrawCounters singleCounters = counters;
    const std::vector<uint8_t> batched = Picture(true, name);

    const Difference d = Compare(single, batched);
    const double share = static_cast<double>(d.pixels) / (gl.Width() * gl.Height());
    EXPECT_LE(share, kMaxDifferentShare) << d.pixels << " pixels differ, by up to " << d.largest;
    EXPECT_GT(singleCounters.drawCalls, 0);
    EXPECT_LE(counters.drawCalls, singleCounters.drawCalls);
    std::printf("%s: %d pixels differ (largest %d); draws %d -> %d, uniforms %d -> %d\n", name.c_str(),
                d.pixels, d.largest, singleCounters.drawCalls, counters.drawCalls,
                singleCounters.uniformUploads, counters.uniformUploads);
}

// Under the open tablet the world is halted: frames that show nothing new are neither drawn nor swapped.
// Once the page has come to rest nothing on screen changes: the state bar's looping icon and its fade lie
// under the tablet's veil and are held in the picture with the level. Only the occasional safety redraw
// of a still picture is drawn.
TEST_F(StillPicture, FramesUnderTheOpenTabletAreNotDrawnAgain)
{
    OpenTablet(25);
    Frames(60); // the page's header and buttons play their short animations once
    constexpr int kFrames = 150;
    int drawn = 0;
    for (int i = 0; i < kFrames; ++i)
    {
        Frames(1);
        drawn += GraphicsEngine::GetInstance()->counters.stillFramesSkipped == 0 ? 1 : 0;
    }
    EXPECT_LE(drawn, kFrames / (GraphicsEngine::kMaxStillFrames + 1) + 1) << "of " << kFrames << " frames";
}

// The halted level under the tablet is drawn once into a picture of its own, which stands in for it
// until the tablet has closed; only the interface is queued meanwhile.
TEST_F(StillPicture, TheWorldUnderTheTabletIsDrawnOnceAsItWasWhenItOpened)
{
    EnterLevel(1);
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    Platform::SetKeyDown(Platform::Vk::Escape, true);
    Frames(1);
    Platform::SetKeyDown(Platform::Vk::Escape, false);
    for (int i = 0; i < 200 && graphics->counters.worldCaptures == 0; ++i)
    {
        Frames(1);
    }
    ASSERT_EQ(graphics->counters.worldCaptures, 1);
    ASSERT_TRUE(graphics->WorldHeld());

    // The world drawn live (a redraw, as the capture frame's first draw may still settle), captured
    // again in the next redraw, then the held picture with the interface on it.
    graphics->HoldWorld(false);
    Picture(true, "liveWorld");
    const int liveQuads = counters.quads;
    graphics->HoldWorld(true);
    const std::vector<uint8_t> live = Picture(true, "capturedWorld");
    ASSERT_EQ(counters.worldCaptures, 1);
    const std::vector<uint8_t> held = Picture(true, "heldWorld");
    ASSERT_TRUE(graphics->WorldHeld());
    const int heldQuads = counters.quads;
    const Difference d = Compare(live, held);
    EXPECT_LE(static_cast<double>(d.pixels) / (gl.Width() * gl.Height()), kMaxDifferentShare)
        << d.pixels << " pixels differ, by up to " << d.largest;
    EXPECT_LE(d.largest, 1);
    std::printf("quads: level %d, held %d\n", liveQuads, heldQuads);
    EXPECT_LT(heldQuads * 4, liveQuads) << "only the interface is queued over the held world";

    // The world keeps still while the tablet opens and stays: no other picture, and only interface
    // quads in the frames that are drawn.
    int captures = 0;
    int largestDrawn = 0;
    ZelPauseMenu* tablet = ZelUIManager::GetInstance()->pauseMenu;
    for (int i = 0; i < 40 || !AnimationFinished(tablet->openAnim); ++i)
    {
        ASSERT_LT(i, 300);
        Frames(1);
        captures += graphics->counters.worldCaptures;
        if (graphics->counters.worldCaptures == 0)
        {
            largestDrawn = std::max(largestDrawn, graphics->counters.quads);
        }
    }
    EXPECT_EQ(captures, 0);
    EXPECT_TRUE(graphics->WorldHeld());
    EXPECT_LE(largestDrawn, heldQuads + 16);

    // A window of another size cannot show the picture.
    graphics->BeginFrameDraw(gl.Width() - 2, gl.Height());
    EXPECT_FALSE(graphics->WorldHeld());
    Frames(1);

    // Closed, the level runs and is drawn live again.
    Platform::SetKeyDown(Platform::Vk::Escape, true);
    Frames(1);
    Platform::SetKeyDown(Platform::Vk::Escape, false);
    for (int i = 0; i < 200 && haltPhysics; ++i)
    {
        Frames(1);
    }
    ASSERT_FALSE(haltPhysics);
    Frames(5);
    EXPECT_FALSE(graphics->WorldHeld());
    Picture(true, "afterTablet");
    EXPECT_GT(counters.quads, heldQuads * 4);
}

// A held picture shows the world as the camera saw it: a camera that moves while the world is held
// (the game's follow, a shake) drops it, and what is drawn next is the world under the new view.
TEST_F(StillPicture, ACameraThatMovesUnderTheHeldWorldDropsItsPicture)
{
    OpenTablet();
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    ASSERT_TRUE(graphics->WorldHeld());
    Camera* camera = Camera::GetInstance();
    camera->position.x += 150.0f;
    camera->position.y -= 90.0f;
    camera->Update();
    const std::vector<uint8_t> shown = Picture(true, "cameraMovedHeld");
    graphics->HoldWorld(false);
    const std::vector<uint8_t> live = Picture(true, "cameraMovedLive");
    graphics->HoldWorld(true);
    const Difference d = Compare(live, shown);
    EXPECT_LE(static_cast<double>(d.pixels) / (gl.Width() * gl.Height()), kMaxDifferentShare)
        << d.pixels << " pixels differ, by up to " << d.largest;
}

std::function<void(ShippedPicture&)> Level(int level)
{
    return [level](ShippedPicture& test) { test.EnterLevel(level); };
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ShippedPicture,
    ::testing::Values(Scene{"level0", Level(0)}, Scene{"level1", Level(1)}, Scene{"level2", Level(2)},
                      Scene{"level3", Level(3)}, Scene{"level4", Level(4)}, Scene{"level5", Level(5)},
                      Scene{"title", [](ShippedPicture& t) { t.ShowState(ZelMainMenu::GetInstance(), 120); }},
                      Scene{"pauseTablet", [](ShippedPicture& t) { t.OpenTablet(); }},
                      Scene{"dialogueBox", [](ShippedPicture& t) { t.OpenDialogue(); }},
                      Scene{"editor", [](ShippedPicture& t) { t.ShowState(MapEditor::GetInstance(), 30); }}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
