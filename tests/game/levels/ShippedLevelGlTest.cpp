// Every shipped level loads from the checkout's data without an error line and draws something.
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/ImguiManager.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include "support/FakeClock.h"
#include "support/GlTestWindow.h"
#include <gtest/gtest.h>
#include <string>

using namespace KestrelEngine;

namespace
{
constexpr uint32_t kFrameMs = 20;
// Long enough for the level-1 entrance and the level-2 sleep to show the Solid.
constexpr int kFrames = 60;
// Mean of the RGB channels over the whole frame, out of 255; an empty clear is 0.
constexpr double kMinimumMean = 3.0;

class ShippedLevel : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl.Error(), "");
        LoadGameDataPaths();
        ImguiManager::GetInstance()->CreateGuiContext();
        ImguiManager::GetInstance()->InitRenderer();
    }
    void TearDown() override { ImguiManager::GetInstance()->Shutdown(); }

    // The engine's frame, then the world drawn once more without the swap so the back buffer is read.
    void Frame()
    {
        clock.now += kFrameMs;
        GameEngine::GetInstance()->RunFrame();
    }
    void DrawForReading()
    {
        gl.BeginFrame();
        EntityManager::GetInstance()->Draw();
    }

    double MeanBrightness() const
    {
        const std::vector<uint8_t> rgba = gl.ReadFrame();
        double sum = 0.0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        {
            sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
        }
        return sum / (3.0 * static_cast<double>(rgba.size() / 4));
    }

    CoreTest::SingletonSweep sweep; // last to go, after the window's own clean-up
    TestSupport::FakeClock clock;
    TestSupport::GlTestWindow gl;
};

TEST_P(ShippedLevel, LoadsWithoutAnErrorAndDraws)
{
    const int level = GetParam();
    CoreTest::LogCapture log;
    ZelGameLogic* game = ZelGameLogic::GetInstance();
    GameStateManager::GetInstance()->ChangeState(game);
    game->level = level;
    game->player->spawnIndex = 0;
    GameStateManager::GetInstance()->RestartState();
    for (int i = 0; i < kFrames; ++i)
    {
        Frame();
    }
    DrawForReading();
    gl.SavePng("ShippedLevel_" + std::to_string(level) + ".png");

    EXPECT_EQ(log.Text().find("error"), std::string::npos) << log.Text();
    ASSERT_FALSE(game->LayersOf(level).empty());
    EXPECT_NE(game->currentLayer, nullptr) << "a collision layer at depth 0";
    EXPECT_GT(MeanBrightness(), kMinimumMean);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Values(0, 1, 2, 3, 4, 5),
                         [](const auto& info) { return "level" + std::to_string(info.param); });
} // namespace
