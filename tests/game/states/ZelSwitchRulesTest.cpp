// Switches driven by the interaction pass on level 15 of tests/game/states/levels: a floor switch and its
// door, two wall switches on one spot with a door each, a crate with its box spawner and the wall switch
// that starts it.
#include "LevelRun.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/BoundingBox.h"
#include "game/objects/ZelBoxSpawner.h"
#include "game/objects/ZelSwitchLogic.h"
#include "game/objects/ZelVentLogic.h"
#include "game/player/PlayerIds.h"
#include "platform/VirtualKeys.h"
#include <vector>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
// The fixture's index and layout constants all hang on level 15; the Index values are positions in
// that level's object list, so they only hold while its file keeps this order.
constexpr int kSwitchLevel = 15;
constexpr float kStandY = -558.0f; // the Solid on the floor
// Each value is read through ObjectsOf(kSwitchLevel).at(), so a wrong or missing index throws
// std::out_of_range instead of reading past the list.
enum Index
{
    Door = 0,
    FloorSwitch = 1,
    AutoDoor = 2,
    WallSwitchA = 3,
    CeilingDoor = 4,
    WallSwitchB = 5,
    Crate = 6,
    Spawner = 7,
    SpawnerSwitch = 8
};

class SwitchRules : public StatesTest::LevelRun
{
protected:
    // Runs in the constructor, before SetUp enters the level, so no vent state left by an earlier
    // test reaches this one.
    SwitchRules() { ZelVentLogic::ResetVentTable(); }

    void SetUp() override
    {
        EnterLevel(kSwitchLevel);
        // 25 frames let the level settle before any test moves the body or presses a key.
        Frames(25);
    }
    GameObject* Object(int index) const { return game->ObjectsOf(kSwitchLevel).at(index); }
    ZelSwitchLogic* Switch(int index) const { return Object(index)->GetComponent<ZelSwitchLogic>(); }
    const std::string& Showing(int index) const
    {
        return Object(index)->GetComponent<SpritesHandler>()->currentName;
    }
    bool BoxOn(int index) const { return Object(index)->GetComponent<BoundingBox>()->enabled; }
    // Teleports the body's centre to floor height, then runs 3 frames so the interaction pass has
    // seen it there before the caller checks switches or doors.
    void StandAt(float x)
    {
        player->Teleport(Vec3(x, kStandY, 0.0f));
        Frames(3);
    }
    // The key is down for exactly one frame, so each call is one press.
    void Press(int key)
    {
        Key(key, true);
        Frames(1);
        Key(key, false);
    }
    // Counts every play of the id since the level started, not since the last call, so later
    // checks in a test repeat earlier totals.
    int Played(const std::string& id) const { return static_cast<int>(PlaysOf(id).size()); }
};
} // namespace

TEST_F(SwitchRules, OneUpTogglesBothWallSwitchesUnderThePlayerAndTheDoorSoundFollowsTheNewState)
{
    StandAt(896.0f);
    Press(Vk::Up);
    EXPECT_TRUE(Switch(WallSwitchA)->on);
    EXPECT_TRUE(Switch(WallSwitchB)->on);
    // Both switches play their sounds; a one-shot played twice in a frame restarts, so one voice is heard.
    EXPECT_EQ(Played("WallSwitch"), 1);
    EXPECT_EQ(Played("DoorOpen"), 1);
    EXPECT_EQ(Played("DoorClose"), 0);
    // The door sprites and collision boxes are checked 2 frames after the switch flips.
    Frames(2);
    EXPECT_EQ(Showing(AutoDoor), "AutoDoorOpen");
    EXPECT_EQ(Showing(CeilingDoor), "CeilingDoorOpen");
    EXPECT_FALSE(BoxOn(AutoDoor));

    Press(Vk::Up);
    EXPECT_FALSE(Switch(WallSwitchA)->on);
    EXPECT_FALSE(Switch(WallSwitchB)->on);
    EXPECT_EQ(Played("DoorClose"), 1);
    EXPECT_EQ(Played("DoorOpen"), 1);
    Frames(2);
    EXPECT_EQ(Showing(AutoDoor), "AutoDoorClose");
    EXPECT_TRUE(BoxOn(AutoDoor));
}

TEST_F(SwitchRules, AWallSwitchIgnoresUpInAJumpAndWhileTheStateHoldsThePlayer)
{
    StandAt(896.0f);
    Key(Vk::Space, true);
    Frames(3);
    Key(Vk::Space, false);
    ASSERT_TRUE(player->airborne);
    Press(Vk::Up);
    EXPECT_FALSE(Switch(WallSwitchA)->on);
    // 40 frames let the jump come down before the body is placed again.
    Frames(40);

    StandAt(896.0f);
    // With noDeath set, the same Up on the ground leaves the switch off; once it is cleared, Up
    // turns it on.
    player->noDeath = true;
    Press(Vk::Up);
    EXPECT_FALSE(Switch(WallSwitchA)->on);
    player->noDeath = false;
    Press(Vk::Up);
    EXPECT_TRUE(Switch(WallSwitchA)->on);
}

TEST_F(SwitchRules, StandingOnAFloorSwitchOpensItsDoorAndSteppingOffClosesItFromItsFirstFrame)
{
    StandAt(640.0f);
    EXPECT_EQ(Switch(FloorSwitch)->presser, player->body->GetComponent<BoundingBox>());
    EXPECT_EQ(Showing(Door), "DoorOpen");
    EXPECT_FALSE(BoxOn(Door));
    Frames(20);
    EXPECT_EQ(Played("FloorSwitch"), 1) << "one click per press";

    StandAt(200.0f);
    EXPECT_EQ(Switch(FloorSwitch)->presser, nullptr);
    EXPECT_EQ(Showing(Door), "DoorClose");
    EXPECT_TRUE(BoxOn(Door));
}

TEST_F(SwitchRules, ACrateLeftOnAFloorSwitchKeepsTheDoorOpen)
{
    GameObject* crate = Object(Crate);
    // x 640 is where StandAt puts the Solid on the switch in the previous test.
    crate->GetComponent<Transform>()->position = Vec3(640.0f, -560.0f, 0.0f);
    Frames(10);
    EXPECT_EQ(Switch(FloorSwitch)->presser, crate->GetComponent<BoundingBox>());
    EXPECT_EQ(Showing(Door), "DoorOpen");
    Frames(50);
    EXPECT_EQ(Showing(Door), "DoorOpen");
    EXPECT_FALSE(BoxOn(Door));
    EXPECT_EQ(Played("FloorSwitch"), 1);
}

TEST_F(SwitchRules, AWallSwitchStartsItsSpawnerAndARequestWhileItIsBusyWaitsSilently)
{
    StandAt(1180.0f);
    Press(Vk::Up);
    EXPECT_EQ(Played("Respawn"), 1);
    Frames(1);
    ZelBoxSpawner* spawner = Object(Spawner)->GetComponent<ZelBoxSpawner>();
    ASSERT_TRUE(spawner->spawning);
    // The switch's on flag is the spawn request: cleared once the spawner takes it, kept on while
    // the spawner is busy.
    EXPECT_FALSE(Switch(SpawnerSwitch)->on) << "the spawn took the request";

    Press(Vk::Up);
    EXPECT_TRUE(Switch(SpawnerSwitch)->on) << "pending";
    EXPECT_EQ(Played("Respawn"), 1) << "silent while busy";
    // Stops when the pending request is taken, or after 200 frames; fewer than 200 means it was
    // taken.
    const int frames = FramesUntil([&] { return !Switch(SpawnerSwitch)->on; }, 200);
    EXPECT_LT(frames, 200);
    EXPECT_TRUE(spawner->spawning) << "the next spawn started as soon as the first ended";
}
