// Every shipped level loads from the checkout's data without an error line and draws something.
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/physics/Map.h"
#include "game/map/ZelMap.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include "support/FakeClock.h"
#include "support/GlTestWindow.h"
#include "support/ShippedGameTest.h"
#include <gtest/gtest.h>
#include <string>

using namespace KestrelEngine;

namespace
{
// Long enough for the level-1 entrance and the level-2 sleep to show the Solid.
constexpr int kFrames = 60;
// Mean of the RGB channels over the whole frame, out of 255; an empty clear is 0.
constexpr double kMinimumMean = 3.0;

class ShippedLevel : public TestSupport::ShippedGameTest<int>
{
protected:
    // The world drawn once more after the engine's frame, without the swap, so the back buffer is read.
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

// The camera stands 100 above the player and 1.2 in front of the player's depth (ZelGameLogic).
constexpr float kCameraLift = 100.0f;
constexpr float kCameraZ = 1.2f;
// A clear colour no level art uses.
constexpr std::array<float, 3> kMarker{1.0f, 0.0f, 1.0f};

// From every spawn point and checkpoint the view is filled by the level's layers: nothing of the window is
// left as it was cleared.
TEST_P(ShippedLevel, TheViewFromEverySpawnPointAndCheckpointIsFilled)
{
    const int level = GetParam();
    ZelGameLogic* game = ZelGameLogic::GetInstance();
    GameStateManager::GetInstance()->ChangeState(game);
    game->level = level;
    game->player->spawnIndex = 0;
    GameStateManager::GetInstance()->RestartState();
    Frame();
    ASSERT_NE(game->currentLayer, nullptr);
    struct Place
    {
        std::string what;
        Vec3 at;
    };
    std::vector<Place> places;
    for (const auto& [name, point] : game->currentLayer->namedPoints)
    {
        places.push_back({"spawn point " + name, point});
    }
    for (GameObject* object : game->ObjectsOf(level))
    {
        if (object->archetypeName == "Checkpoint")
        {
            places.push_back({"checkpoint", object->GetComponent<Transform>()->position});
        }
    }
    ASSERT_FALSE(places.empty());
    GraphicsEngine::GetInstance()->clearColour = kMarker;
    for (const Place& place : places)
    {
        // The layers draw the cells around the player.
        game->player->body->GetComponent<Transform>()->position = place.at;
        Camera* camera = Camera::GetInstance();
        camera->position = Vec3(place.at.x, place.at.y + kCameraLift, place.at.z + kCameraZ);
        camera->Update();
        DrawForReading();
        const std::vector<uint8_t> rgba = gl.ReadFrame();
        const auto marked = [&](int x, int y)
        {
            const size_t i = (static_cast<size_t>(y) * gl.Width() + x) * 4;
            return rgba[i] == 255 && rgba[i + 1] == 0 && rgba[i + 2] == 255;
        };
        // Cleared areas, not the hairline seams the rasteriser may leave between two tiles.
        int cleared = 0;
        for (int y = 0; y + 1 < gl.Height(); ++y)
        {
            for (int x = 0; x + 1 < gl.Width(); ++x)
            {
                cleared +=
                    marked(x, y) && marked(x + 1, y) && marked(x, y + 1) && marked(x + 1, y + 1) ? 1 : 0;
            }
        }
        EXPECT_EQ(cleared, 0) << "level " << level << ", " << place.what << " at " << place.at.x << ", "
                              << place.at.y;
        if (cleared > 0)
        {
            gl.SavePng("Cleared_" + std::to_string(level) + "_" +
                       std::to_string(static_cast<int>(place.at.x)) + ".png");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Values(0, 1, 2, 3, 4, 5),
                         [](const auto& info) { return "level" + std::to_string(info.param); });
} // namespace
