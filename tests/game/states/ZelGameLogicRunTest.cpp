// The main game state played frame by frame: the menu level as the title screen enters it, and the
// test level (floor, a one-cell ledge, a pit seven cells deep) walked, jumped and fallen into.
#include "LevelRun.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/Button.h"
#include "game/player/PlayerIds.h"
#include "platform/VirtualKeys.h"
#include <cmath>

using namespace KestrelEngine;
using Platform::Vk::Left;
using Platform::Vk::Right;
using Platform::Vk::Space;

namespace
{
// Test-level geometry, in world units: 64-unit cells from the origin, row r at y = -64 r.
constexpr float kFloorTop = -608.0f; // row 10
constexpr float kLedgeTop = -544.0f; // row 9, columns 14 to 17
constexpr float kLedgeLeft = 864.0f;
constexpr float kLedgeRight = 1120.0f;
constexpr float kPitFloorTop = -1056.0f; // row 17
constexpr float kFloorEnd = 1760.0f;     // right edge of column 27
constexpr float kWallRight = 160.0f;     // right side of the left wall, column 2
constexpr float kHalfBodyHeight = 50.0f; // the Solid's body is 100 tall
constexpr int kSettleFrames = 25;

class LevelPlay : public StatesTest::LevelRun
{
protected:
    // Enters the test level and lets the Solid drop onto the floor under its spawn point.
    void EnterTestLevel(int spawnIndex)
    {
        EnterLevel(kTestLevel, spawnIndex);
        Frames(kSettleFrames);
    }
    bool Grounded() const
    {
        const RigidBody* body = player->bodyRigidBody;
        return ((body->mapContactFlags | body->bodyContactFlags) & 8) != 0;
    }
};
} // namespace

TEST_F(LevelPlay, TheMenuLevelShowsTheCursorAndTheMenuAndTheCameraStaysPut)
{
    ASSERT_EQ(Current(), game);
    EXPECT_EQ(game->level, 0);
    EXPECT_TRUE(InputSystem::GetInstance()->cursorObject->active);
    for (int i = ZelGameLogic::StartButton; i <= ZelGameLogic::QuitButton; ++i)
    {
        EXPECT_TRUE(game->menuButtons[i]->active) << i;
        for (GameObject* look : game->menuButtons[i]->stateObjects)
        {
            EXPECT_TRUE(look->active) << i;
        }
    }
    EXPECT_FALSE(game->menuButtons[ZelGameLogic::HomeButton]->active);
    EXPECT_TRUE(game->menuBackground->active);
    EXPECT_FALSE(game->menuTablet->active);
    EXPECT_FALSE(game->howToPlayPage->active);
    EXPECT_FALSE(game->creditsPage->active);
    ASSERT_FALSE(game->ObjectsOf(0).empty());
    EXPECT_TRUE(game->ObjectsOf(0)[0]->active);
    ASSERT_NE(game->currentLayer, nullptr);
    // The Solid stands on the floor under "p", the camera 100 above where it spawned.
    const Vec3 spawn = BodyPosition();
    const Vec3 camera = CameraPosition();
    EXPECT_FLOAT_EQ(camera.x, spawn.x);
    EXPECT_FLOAT_EQ(camera.y, spawn.y + 100.0f);
    EXPECT_FLOAT_EQ(camera.z, 1.2f);
    EXPECT_EQ(PlaysOf("GameBGM").size(), 0u); // noted on the first frame
    Frames(kSettleFrames);
    Key(Right, true);
    Frames(40);
    Key(Right, false);
    EXPECT_GT(BodyPosition().x, spawn.x + 50.0f) << "the menu level is playable";
    EXPECT_FLOAT_EQ(CameraPosition().x, camera.x);
    EXPECT_FLOAT_EQ(CameraPosition().y, camera.y);
    EXPECT_EQ(PlaysOf("GameBGM").size(), 1u);
    EXPECT_EQ(player->gasMeter, player->gasMeterMax);
}

TEST_F(LevelPlay, EnteringAPlayLevelHidesTheMenuAndTheCursor)
{
    EnterTestLevel(0);
    EXPECT_FALSE(InputSystem::GetInstance()->cursorObject->active);
    for (Button* button : game->menuButtons)
    {
        EXPECT_FALSE(button->active);
    }
    EXPECT_FALSE(game->menuBackground->active);
    EXPECT_FALSE(game->ObjectsOf(0)[0]->active);
    EXPECT_TRUE(player->body->active);
    EXPECT_EQ(player->formIndex, PlayerForm::Solid);
    EXPECT_NEAR(BodyPosition().x, 384.0f, 1e-3); // "p0"
    EXPECT_NEAR(BodyPosition().y, kFloorTop + kHalfBodyHeight, 1.0f);
    EXPECT_TRUE(Grounded());
}

TEST_F(LevelPlay, HoldingRightWalksTheSolidAndTheCameraFollows)
{
    EnterTestLevel(0);
    const Vec3 start = BodyPosition();
    const Vec3 cameraStart = CameraPosition();
    Key(Right, true);
    Frames(50);
    const Vec3 walked = BodyPosition();
    // 200 units a second, less the few frames the landing and the first step take.
    EXPECT_GT(walked.x - start.x, 150.0f);
    EXPECT_LE(walked.x - start.x, 200.0f + 1e-3f);
    EXPECT_NEAR(walked.y, start.y, 1.0f);
    EXPECT_FALSE(player->facingLeft);
    const Vec3 camera = CameraPosition();
    EXPECT_GT(camera.x, cameraStart.x + 100.0f);
    EXPECT_LT(walked.x - camera.x, 100.0f) << "the camera keeps up";
    EXPECT_NEAR(camera.y, walked.y + 100.0f, 10.0f);
    // Once the Solid stops, the camera settles on it.
    Key(Right, false);
    Frames(100);
    EXPECT_NEAR(CameraPosition().x, BodyPosition().x, 10.0f);
}

TEST_F(LevelPlay, SpaceJumpsOntoTheLedge)
{
    EnterTestLevel(0);
    Key(Right, true);
    float previousX = -1.0f;
    const int walked = FramesUntil(
        [&]
        {
            const bool stopped = BodyPosition().x == previousX;
            previousX = BodyPosition().x;
            return stopped;
        },
        200);
    ASSERT_LT(walked, 200);
    EXPECT_NEAR(BodyPosition().x, kLedgeLeft - 25.0f, 5.0f) << "the ledge's side stops the walk";
    EXPECT_NEAR(BodyPosition().y, kFloorTop + kHalfBodyHeight, 1.0f);

    Key(Space, true);
    Frames(5);
    Key(Space, false);
    EXPECT_GT(BodyPosition().y, kFloorTop + kHalfBodyHeight + 20.0f) << "in the air";
    Frames(30);
    Key(Right, false);
    Frames(kSettleFrames);
    EXPECT_TRUE(Grounded());
    EXPECT_NEAR(BodyPosition().y, kLedgeTop + kHalfBodyHeight, 1.0f);
    EXPECT_GT(BodyPosition().x, kLedgeLeft);
    EXPECT_LT(BodyPosition().x, kLedgeRight);
    EXPECT_EQ(player->lifeState, LifeState::Alive);
}

TEST_F(LevelPlay, WalkingOffTheHighDropKillsOnTouchDown)
{
    EnterTestLevel(1);
    EXPECT_NEAR(BodyPosition().x, 1600.0f, 1e-3); // "p1"
    Key(Right, true);
    const int frames = FramesUntil([&] { return BodyPosition().x > kFloorEnd + 25.0f; }, 100);
    ASSERT_LT(frames, 100);
    EXPECT_EQ(player->lifeState, LifeState::Alive) << "falling is not dying";
    FramesUntil([&] { return player->lifeState != LifeState::Alive; }, 100);
    EXPECT_EQ(player->lifeState, LifeState::Dead);
    EXPECT_NEAR(BodyPosition().y, kPitFloorTop + kHalfBodyHeight, 1.0f);
    EXPECT_TRUE(haltPhysics);
    EXPECT_EQ(PlaysOf("PlayerDeath").size(), 1u);
    EXPECT_EQ(PlaysOf("PlayerLand").size(), 0u);
    // The dead Solid stays where it fell and the camera loses its lift.
    Key(Right, false);
    const Vec3 fallen = BodyPosition();
    Frames(100);
    EXPECT_FLOAT_EQ(BodyPosition().x, fallen.x);
    EXPECT_NEAR(CameraPosition().y, fallen.y, 12.0f);
}

TEST_F(LevelPlay, RestartingTheLevelAfterADeathSpawnsTheSolidAliveAgain)
{
    EnterTestLevel(1);
    Key(Right, true);
    FramesUntil([&] { return player->lifeState != LifeState::Alive; }, 200);
    Key(Right, false);
    ASSERT_EQ(player->lifeState, LifeState::Dead);
    EnterTestLevel(0);
    EXPECT_EQ(player->lifeState, LifeState::Alive);
    EXPECT_FALSE(haltPhysics);
    EXPECT_TRUE(player->body->active);
    EXPECT_FALSE(player->body->hidden);
    EXPECT_NEAR(BodyPosition().y, kFloorTop + kHalfBodyHeight, 1.0f);
    EXPECT_EQ(game->respawnPoint.x, 384.0f);
}

// The level's music is stopped on the way out, so a restart of the same level starts it again from the top.
TEST_F(LevelPlay, RestartingTheLevelStartsItsMusicAgain)
{
    ASSERT_FALSE(AudioEngine::GetInstance()->Device().IsSilent()) << "no output device to play on";
    EnterTestLevel(0);
    for (int restart = 0; restart < 2; ++restart)
    {
        SCOPED_TRACE(restart);
        const SoundData* music = ZelSoundManager::GetInstance()->Find("GameBGM");
        ASSERT_NE(music, nullptr);
        const Platform::AudioVoiceHandle before = music->channel;
        const std::size_t plays = PlaysOf("GameBGM").size();
        EnterLevel(kTestLevel);
        Frames(1);
        EXPECT_EQ(PlaysOf("GameBGM").size(), plays + 1);
        EXPECT_TRUE(music->playing);
        EXPECT_NE(music->channel, before);
    }
}

// A busy machine runs longer frames: the body moves further into a wall between two resolutions.
class LongFrames : public LevelPlay, public ::testing::WithParamInterface<uint32_t>
{
protected:
    // Frames of the given length for the given time.
    void RunFor(int milliseconds)
    {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += static_cast<int>(GetParam()))
        {
            Frame(GetParam());
        }
    }
};

TEST_P(LongFrames, AStandingJumpAtTheLedgesSideClimbsIt)
{
    EnterTestLevel(0);
    Key(Right, true);
    float previousX = -1.0f;
    FramesUntil(
        [&]
        {
            const bool stopped = BodyPosition().x == previousX;
            previousX = BodyPosition().x;
            return stopped;
        },
        200);
    ASSERT_NEAR(BodyPosition().x, kLedgeLeft - 25.0f, 5.0f) << "standing at the ledge's side";

    Key(Space, true);
    RunFor(200);
    Key(Space, false);
    RunFor(400);
    Key(Right, false);
    RunFor(500);
    EXPECT_TRUE(Grounded());
    EXPECT_NEAR(BodyPosition().y, kLedgeTop + kHalfBodyHeight, 5.0f) << "on the ledge";
    EXPECT_GT(BodyPosition().x, kLedgeLeft);
    EXPECT_EQ(player->lifeState, LifeState::Alive);
}

TEST_P(LongFrames, FallingAlongAWallTouchesDownOnlyOnTheFloor)
{
    EnterTestLevel(0);
    const float startY = kFloorTop + 200.0f;
    player->Teleport(Vec3(kWallRight + 25.0f + 0.5f, startY, 0.0f));
    player->lastGroundY = startY;
    Key(Left, true);
    float landedAt = startY;
    for (int elapsed = 0; elapsed < 2000 && landedAt == startY; elapsed += static_cast<int>(GetParam()))
    {
        Frame(GetParam());
        if ((player->bodyRigidBody->mapContactFlags & 8) != 0)
        {
            landedAt = BodyPosition().y;
        }
    }
    Key(Left, false);
    EXPECT_LE(landedAt, kFloorTop + kHalfBodyHeight + 1.0f) << "no floor beside the wall";
    EXPECT_EQ(player->lifeState, LifeState::Alive);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, LongFrames, ::testing::Values(20u, 32u, 40u, 50u),
                         [](const auto& info) { return std::to_string(info.param) + "ms"; });
