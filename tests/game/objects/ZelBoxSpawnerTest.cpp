// Box spawners and crate freezing: the spawn timeline, the player held still, the looks and the thaw.
#include "game/objects/ZelBoxSpawner.h"
#include "ObjectLevelRun.h"
#include "engine/audio/SoundData.h"
#include "engine/core/Timer.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelSoundManager.h"
#include "game/objects/ZelCrateFreezeLogic.h"
#include "game/objects/ZelSwitchLogic.h"
#include <vector>

using namespace KestrelEngine;

namespace
{
// The tests assume 0.02 s per frame; kSlack allows one frame of lag plus rounding on every
// timeline check.
constexpr double kFrame = 0.02;
constexpr double kSlack = kFrame + 1e-6;

// Drives the wall spawner of level 20, its switch and its crate, with gravity off so the crate is
// measured only where the spawner put it.
class SpawnRun : public ObjectsTest::ObjectLevelRun
{
protected:
    void SetUp() override
    {
        EnterLevel(kObjectLevel);
        // The crate stays where the spawner puts it.
        Crate()->GetComponent<RigidBody>()->gravityOn = false;
    }

    GameObject* Crate() const { return Object(CrateOfWallSpawner); }
    ZelCrateFreezeLogic* Freeze() const { return Part<ZelCrateFreezeLogic>(CrateOfWallSpawner); }
    ZelBoxSpawner* Spawner() const { return Part<ZelBoxSpawner>(WallSpawner); }
    // Turning the switch on and running one frame lets the switch's update start the spawn.
    void StartSpawn()
    {
        Part<ZelSwitchLogic>(WallSwitchOfSpawner)->on = true;
        Frames(1);
        ASSERT_TRUE(Spawner()->spawning);
    }
    static void ExpectFriction(const RigidBody& body, float staticF, float dynamicF, float restitution)
    {
        EXPECT_FLOAT_EQ(body.staticFriction, staticF);
        EXPECT_FLOAT_EQ(body.dynamicFriction, dynamicF);
        EXPECT_FLOAT_EQ(body.restitution, restitution);
    }
};

// One frame on which the crate sat exactly at the drop point, with the time since the spawn began.
struct Placement
{
    double time;
    Vec3 velocity;
    bool inputLocked;
};
} // namespace

TEST_F(SpawnRun, ThePlayerWaitsWhileTheCrateIsPutUnderTheSpawnerThreeTimes)
{
    const double start = gameTime;
    StartSpawn();
    const Vec3 spawnerAt = TransformOf(Object(WallSpawner))->position;
    // The spawner drops the crate 30 units below its own position.
    const Vec3 dropAt(spawnerAt.x, spawnerAt.y - 30.0f, spawnerAt.z);
    std::vector<Placement> placements;
    bool lockedThroughout = true;
    for (int i = 0; i < 150 && Spawner()->spawning; ++i)
    {
        // Anything may move the crate between placements; the player tries to walk.
        TransformOf(Crate())->position = Vec3(9999.0f, 0.0f, 0.0f);
        // The crate is moved away and pushed on every frame, so it can be found exactly at dropAt
        // only on a frame when the spawner has just placed it there.
        TransformOf(Crate())->velocity = Vec3(5.0f, 5.0f, 0.0f);
        // The player is given walking speed each frame; the spawn must zero it.
        TransformOf(player->body)->velocity.x = 120.0f;
        Frames(1);
        EXPECT_FLOAT_EQ(TransformOf(player->body)->velocity.x, 0.0f) << "frame " << i;
        if (TransformOf(Crate())->position == dropAt)
        {
            placements.push_back({gameTime - start, TransformOf(Crate())->velocity, player->inputLocked});
        }
        else
        {
            // Input lock is checked only on frames without a placement, because the last placement
            // gives control back.
            lockedThroughout = lockedThroughout && player->inputLocked;
        }
    }
    EXPECT_TRUE(lockedThroughout);
    ASSERT_EQ(placements.size(), 3u);
    // The drop timer starts again from zero at its tick, so the second drop follows the first by 0.9 s.
    EXPECT_NEAR(placements[0].time, 0.9, kSlack);
    EXPECT_NEAR(placements[1].time - placements[0].time, 0.9, kSlack);
    // The third placement lands at 2.5 s, the end of the spawn, not a further 0.9 s after the
    // second.
    EXPECT_NEAR(placements[2].time, 2.5, kSlack);
    for (size_t k = 0; k < placements.size(); ++k)
    {
        EXPECT_EQ(placements[k].velocity, Vec3(0.0f, 0.0f, 0.0f)) << k;
    }
    EXPECT_TRUE(placements[1].inputLocked);
    EXPECT_FALSE(placements[2].inputLocked) << "control comes back with the last placement";
    // A finished spawn deactivates the spawner object and leaves the crate at full alpha with its
    // normal sprite.
    EXPECT_FALSE(Object(WallSpawner)->active);
    EXPECT_EQ(Showing(Crate()), "Normal");
    EXPECT_FLOAT_EQ(Crate()->GetComponent<Mesh>()->alpha, 1.0f);
}

TEST_F(SpawnRun, AStartStillsThePlayerInItsIdleLookAndStopsItsMovementSounds)
{
    Frames(5);
    // The walk animation, walking speed and looping movement sounds are set up first so the spawn
    // has something to stop.
    player->body->GetComponent<SpritesHandler>()->Play("Walk");
    TransformOf(player->body)->velocity.x = 120.0f;
    ZelSoundManager* sounds = ZelSoundManager::GetInstance();
    const char* const moving[] = {"SolidMove", "SolidMoveMetal", "CratePush"};
    for (const char* id : moving)
    {
        sounds->Play(id, true);
    }
    // As the switch's update starts it.
    Object(WallSpawner)->active = true;
    // Spawn is called directly, so its effects are seen before any frame runs.
    Spawner()->Spawn();
    EXPECT_EQ(Showing(player->body), "Idle");
    EXPECT_FLOAT_EQ(TransformOf(player->body)->velocity.x, 0.0f);
    EXPECT_TRUE(player->inputLocked);
    for (const char* id : moving)
    {
        const SoundData* record = sounds->Find(id);
        ASSERT_NE(record, nullptr) << id;
        EXPECT_FALSE(record->playing) << id;
    }
}

TEST_F(SpawnRun, ASpawnEndsAFreezeAtOnceAndHidesTheCratesOwnQuad)
{
    // Freezing sets friction to 0 and 0 and restitution to 0.05; a spawn must restore 0.2, 0.15
    // and 0 at once.
    Freeze()->Freeze();
    ASSERT_TRUE(Freeze()->frozen);
    ExpectFriction(*Crate()->GetComponent<RigidBody>(), 0.0f, 0.0f, 0.05f);
    EXPECT_EQ(Showing(Crate()), "Frozen");
    StartSpawn();
    EXPECT_FALSE(Freeze()->frozen);
    EXPECT_EQ(Freeze()->thawTimer, ZelCrateFreezeLogic::kNoTimer);
    ExpectFriction(*Crate()->GetComponent<RigidBody>(), 0.2f, 0.15f, 0.0f);
    EXPECT_EQ(Showing(Crate()), "Despawn");
    // Alpha 0 hides the crate's own quad while the Despawn sprite is shown.
    EXPECT_FLOAT_EQ(Crate()->GetComponent<Mesh>()->alpha, 0.0f);
}

TEST_F(SpawnRun, FreezesThawAfterFiveSecondsAndReuseOneTimer)
{
    Freeze()->Freeze();
    // The timer made by the first freeze; each later freeze must reuse it.
    const int timer = Freeze()->thawTimer;
    for (int round = 0; round < 2; ++round)
    {
        const double start = gameTime;
        // In each of two rounds the thaw comes 5 s after the freeze, and refreezing neither
        // changes the timer id nor adds a timer.
        FramesUntil([&] { return !Freeze()->frozen; }, 400);
        EXPECT_NEAR(gameTime - start, 5.0, kSlack) << round;
        EXPECT_EQ(Showing(Crate()), "Normal");
        ExpectFriction(*Crate()->GetComponent<RigidBody>(), 0.2f, 0.15f, 0.0f);
        const size_t timers = Timer::GetInstance()->timers.size();
        Freeze()->Freeze();
        EXPECT_EQ(Freeze()->thawTimer, timer);
        EXPECT_EQ(Timer::GetInstance()->timers.size(), timers) << "a freeze makes no timer";
    }
}

TEST_F(SpawnRun, SpawnsReuseTheirTwoTimers)
{
    StartSpawn();
    const int spawnTimer = Spawner()->spawnTimer;
    const int dropTimer = Spawner()->dropTimer;
    // Up to 200 frames for the first spawn to finish before the timers are counted.
    FramesUntil([&] { return !Spawner()->spawning; }, 200);
    const size_t timers = Timer::GetInstance()->timers.size();
    StartSpawn();
    EXPECT_EQ(Spawner()->spawnTimer, spawnTimer);
    EXPECT_EQ(Spawner()->dropTimer, dropTimer);
    EXPECT_EQ(Timer::GetInstance()->timers.size(), timers);
    const double start = gameTime;
    FramesUntil([&] { return !Spawner()->spawning; }, 200);
    // Time is counted from after the frame that StartSpawn already ran, hence 2.5 s minus one
    // frame.
    EXPECT_NEAR(gameTime - start, 2.5 - kFrame, kSlack) << "a second spawn runs its full time";
}

// A crate recorded frozen, naming a timer that is not its own.
class RecordedFrozenRun : public ObjectsTest::ObjectLevelRun
{
protected:
    // Level 22 exists only as the files Load writes.
    static constexpr int kLevel = 22;
    void Load(int recordedTimer)
    {
        // The FreezeLogic record gives three sprite files, a frozen flag of 1 and the timer id
        // stored for the crate.
        resources.Write("Objects/FrozenCrate.txt",
                        "GameObject Crate Prop_Crate.png 1 0\nRigidBody 0 0 0 1 0 1 1 0\n"
                        "FreezeLogic Prop_Crate.png Prop_Crate_Frozen.png Prop_Crate_Vanish.png 1 " +
                            std::to_string(recordedTimer) + "\n");
        resources.Write("Data/Game/MapData_22.txt",
                        "TestLevel_Main 1 0 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n");
        resources.Write("Data/Game/LevelData_22.txt", "FrozenCrate 1600 -576 0 64 64 0\n");
        EnterLevel(kLevel);
        crate = game->ObjectsOf(kLevel).at(0)->GetComponent<ZelCrateFreezeLogic>();
    }
    ZelCrateFreezeLogic* crate = nullptr;
};

TEST_F(RecordedFrozenRun, AnUnknownTimerIdStillThawsAfterFiveSeconds)
{
    // No timer has id 9999, so the crate must get a timer of its own and still thaw 5 s later.
    Load(9999);
    ASSERT_TRUE(crate->frozen);
    EXPECT_NE(crate->thawTimer, 9999);
    const double start = gameTime;
    EXPECT_LT(FramesUntil([&] { return !crate->frozen; }, 400), 400);
    EXPECT_NEAR(gameTime - start, 5.0, kSlack);
}

TEST_F(RecordedFrozenRun, AnotherObjectsTimerIdIsNotShared)
{
    // The player's refill timer id is read before loading, so the crate's record names a timer
    // already in use.
    const int others = player->refillTimer;
    Load(others);
    ASSERT_TRUE(crate->frozen);
    EXPECT_NE(crate->thawTimer, others);
    const double start = gameTime;
    FramesUntil([&] { return !crate->frozen; }, 400);
    EXPECT_NEAR(gameTime - start, 5.0, kSlack);
}
