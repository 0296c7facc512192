// Checkpoints, the player spawner's entrance and level 1's objects as shipped.
#include "game/objects/ZelCheckptLogic.h"
#include "ObjectLevelRun.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Factory.h"
#include "game/objects/ZelPlayerSpawner.h"
#include "game/objects/ZelSceneLogic.h"
#include "support/HeadlessGuiFrame.h"
#include <algorithm>

using namespace KestrelEngine;

namespace
{
// One 0.02 s frame plus a hair for rounding, so the intro time checked in level 1 may be off by at
// most one frame.
constexpr double kSlack = 0.02 + 1e-6;

// Each test starts in kObjectLevel; Checkpoint is the index of the checkpoint object in that
// level.
class CheckpointRun : public ObjectsTest::ObjectLevelRun
{
protected:
    void SetUp() override { EnterLevel(kObjectLevel); }
    ZelCheckptLogic* Logic() const { return Part<ZelCheckptLogic>(Checkpoint); }
};
} // namespace

TEST_F(CheckpointRun, TheFirstTouchLightsItAndSoundsOnce)
{
    EXPECT_EQ(Showing(Object(Checkpoint)), "Deactivated");
    Logic()->offset = Vec3(0.0f, 50.0f, 0.0f);
    // The respawn point is the checkpoint's position with the offset added. A y of -510 for an
    // offset of 50 puts the checkpoint itself at (384, -560), and z stays its own -0.5.
    EXPECT_EQ(Logic()->RespawnPoint(), Vec3(384.0f, -510.0f, -0.5f)) << "50 above it, at its depth";
    // Three touches, one frame apart: only the first lights it, so "CheckPoint" plays once.
    for (int touch = 0; touch < 3; ++touch)
    {
        Logic()->Reach();
        Frames(1);
    }
    EXPECT_EQ(Showing(Object(Checkpoint)), "Activated");
    EXPECT_TRUE(Logic()->reached);
    EXPECT_EQ(PlaysOf("CheckPoint").size(), 1u);

    // Going to level 0 and back resets the checkpoint to unlit with reached cleared, so the next
    // touch sounds again and the total play count becomes 2.
    EnterLevel(0);
    EnterLevel(kObjectLevel);
    EXPECT_EQ(Showing(Object(Checkpoint)), "Deactivated");
    EXPECT_FALSE(Logic()->reached);
    Logic()->Reach();
    Frames(1);
    EXPECT_EQ(PlaysOf("CheckPoint").size(), 2u) << "lit again after a revisit";
}

TEST_F(CheckpointRun, ThePlayerSpawnerReleasesTheHiddenBodyBesideIt)
{
    // The hidden-intro state the spawner counts down from: body inactive and input locked.
    game->introHidden = true;
    player->body->active = false;
    player->inputLocked = true;
    const float bodyZ = TransformOf(player->body)->position.z;
    const double start = gameTime;
    // Every frame while the intro is hidden, the body must stay inactive and motionless; the wait
    // gives up after 100 frames.
    FramesUntil(
        [&]
        {
            if (!game->introHidden)
            {
                return true;
            }
            EXPECT_FALSE(player->body->active);
            EXPECT_EQ(TransformOf(player->body)->velocity, Vec3(0.0f, 0.0f, 0.0f));
            return false;
        },
        100);
    // The window runs from kEntranceSeconds to kEntranceSeconds + 0.02: the release may land up to
    // one frame late.
    EXPECT_NEAR(gameTime - start, ZelPlayerSpawner::kEntranceSeconds + 0.01, 0.01 + 1e-6);
    // Released 35 right of and 75 below the spawner at (256, -384), keeping the body's own depth.
    EXPECT_EQ(TransformOf(player->body)->position, Vec3(256.0f + 35.0f, -384.0f - 75.0f, bodyZ));
    EXPECT_TRUE(player->body->active);
    EXPECT_FALSE(player->inputLocked);
}

TEST_F(CheckpointRun, LevelOneOpensWithItsSpawnerCheckpointAndExit)
{
    // Loading level 1 must write nothing to the log.
    CoreTest::LogCapture log;
    EnterLevel(1);
    EXPECT_EQ(log.Text(), "");
    // The spawner comes first, checkpoints on the way, the exit to level 2 last.
    const std::vector<GameObject*>& objects = game->ObjectsOf(1);
    // At least a spawner, one checkpoint and the exit.
    ASSERT_GE(objects.size(), 3u);
    EXPECT_TRUE(objects.front()->HasComponent<ZelPlayerSpawner>());
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(),
                            [](GameObject* object) { return object->HasComponent<ZelCheckptLogic>(); }));
    const GameObject* exit = objects.back();
    ASSERT_TRUE(exit->HasComponent<ZelSceneLogic>());
    EXPECT_EQ(exit->GetComponent<ZelSceneLogic>()->transitLevel, 2);
    EXPECT_EQ(exit->GetComponent<ZelSceneLogic>()->playerSpawnIndex, 0);
    const double start = gameTime;
    FramesUntil([&] { return !game->introHidden; }, 100);
    // On level 1 the release comes 0.82 s after entering, within one frame.
    EXPECT_NEAR(gameTime - start, 0.82, kSlack);
    const Vec3 spawner = TransformOf(objects[0])->position;
    const Vec3 body = TransformOf(player->body)->position;
    // Only x and y follow the spawner; the body's z is not checked here.
    EXPECT_FLOAT_EQ(body.x, spawner.x + 35.0f);
    EXPECT_FLOAT_EQ(body.y, spawner.y - 75.0f);
    EXPECT_TRUE(player->body->active);
}

// The panel alone, outside any game state: it owns the only GUI context.
class CheckpointPanel : public ::testing::Test
{
protected:
    void SetUp() override { InitTransformStatics(1280, 720); }
    CoreTest::SingletonSweep sweep;
};

TEST_F(CheckpointPanel, KeepsLongNamesUntilTheyAreEdited)
{
    GameObject* owner = Factory::GetInstance()->Create<GameObject>();
    ZelCheckptLogic* logic = owner->AddComponent<ZelCheckptLogic>();
    // The names are 40 and 70 characters long. Three inspected frames without an edit must leave
    // both exactly as set.
    const std::string longUnlit(40, 'u');
    const std::string tooLong(70, 'l');
    logic->textures = {longUnlit, tooLong};
    TestSupport::HeadlessGuiFrame gui;
    for (int frame = 0; frame < 3; ++frame)
    {
        // Inspect returns true on every frame.
        EXPECT_TRUE(logic->Inspect(owner));
        gui.NextFrame();
    }
    EXPECT_EQ(logic->textures[0], longUnlit);
    EXPECT_EQ(logic->textures[1], tooLong);
}
