// Switches driving doors and box spawners, through the level runner on the object level.
#include "game/objects/ZelSwitchLogic.h"
#include "ObjectLevelRun.h"
#include "engine/core/Factory.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/RigidBody.h"
#include "game/objects/ZelBoxSpawner.h"

using namespace KestrelEngine;

namespace
{
// Fixture that enters the object level and keeps one 32 by 32 bounding box of its own, which Press
// moves onto floor switches and names as their presser.
class SwitchRun : public ObjectsTest::ObjectLevelRun
{
protected:
    void SetUp() override
    {
        EnterLevel(kObjectLevel);
        // A box lying on a switch presses it; nothing else in these levels moves it or releases it.
        presserObject = Factory::GetInstance()->Create<GameObject>();
        CreateBoundingBoxComponent(presserObject, nullptr);
        presserBox = presserObject->GetComponent<BoundingBox>();
        presserBox->width = 32.0f;
        presserBox->height = 32.0f;
    }

    ZelSwitchLogic* Switch(int index) const { return Part<ZelSwitchLogic>(index); }

    // A floor switch takes the presser box lying on it; a wall switch is switched on.
    void Press(int index)
    {
        ZelSwitchLogic* logic = Switch(index);
        // A floor switch is pressed by setting both the box's position over it and its presser
        // field, while a wall switch only takes its on flag.
        if (logic->IsFloor())
        {
            TransformOf(presserObject)->position = logic->transform->position;
            logic->presser = presserBox;
        }
        else
        {
            logic->on = true;
        }
    }
    // Release clears both presser and on whatever the switch is, so one helper serves both kinds.
    void Release(int index)
    {
        ZelSwitchLogic* logic = Switch(index);
        // x of -5000 puts the presser box far outside the level, so it lies on no switch.
        TransformOf(presserObject)->position = Vec3(-5000.0f, 0.0f, 0.0f);
        logic->presser = nullptr;
        logic->on = false;
    }

    GameObject* presserObject = nullptr;
    BoundingBox* presserBox = nullptr;
};

// The object level with its wall switches recorded on, with resets that keep them on.
class RecordedOnSwitchRun : public SwitchRun
{
protected:
    void SetUp() override
    {
        // Written before the base SetUp enters the level, so the wall switches of this load, and
        // of any later re-entry, are built from this file.
        resources.Write("Objects/WallSwitch.txt", "GameObject WallSwitch null 1 0\nSwitchLogic Wall 1 0\n"
                                                  "RigidBody 0 0 0 0 0 0 0 0\n");
        SwitchRun::SetUp();
    }
};

// One switch and door pair, with the door's open and close animation names as Showing reports
// them.
struct DoorCase
{
    const char* what;
    int switchIndex;
    int doorIndex;
    const char* open;
    const char* close;
};

const DoorCase kDoorCases[] = {
    {"floor switch, door", SwitchRun::FloorSwitchOfDoor, SwitchRun::Door, "DoorOpen", "DoorClose"},
    {"wall switch, auto door", SwitchRun::WallSwitchOfDoor, SwitchRun::AutoDoor, "AutoDoorOpen",
     "AutoDoorClose"},
};
} // namespace

// Each switch's target is the object listed just before it in the level, and each spawner holds
// its own crate.
TEST_F(SwitchRun, SwitchesLinkToTheObjectListedBeforeThem)
{
    EXPECT_EQ(Switch(FloorSwitchOfDoor)->target, Object(Door));
    EXPECT_EQ(Switch(WallSwitchOfDoor)->target, Object(AutoDoor));
    EXPECT_EQ(Switch(WallSwitchOfSpawner)->target, Object(WallSpawner));
    EXPECT_EQ(Switch(FloorSwitchOfSpawner)->target, Object(FloorSpawner));
    EXPECT_EQ(Part<ZelBoxSpawner>(WallSpawner)->crate, Object(CrateOfWallSpawner));
    EXPECT_EQ(Part<ZelBoxSpawner>(FloorSpawner)->crate, Object(CrateOfFloorSpawner));
}

// The door's bounding box lags its picture by one frame both ways: open picture with the box still
// on, then the box off a frame later; close picture with the box still off, then on a frame later.
TEST_F(SwitchRun, PressAndReleaseDriveTheDoorPictureAndItsBoxOneFrameLater)
{
    for (const DoorCase& c : kDoorCases)
    {
        SCOPED_TRACE(c.what);
        GameObject* door = Object(c.doorIndex);
        BoundingBox* doorBox = door->GetComponent<BoundingBox>();
        Frames(2);
        EXPECT_EQ(Showing(door), c.close) << "an unpressed switch settles its door closed";
        EXPECT_TRUE(doorBox->enabled);

        Press(c.switchIndex);
        Frames(1);
        EXPECT_EQ(Showing(door), c.open);
        EXPECT_TRUE(doorBox->enabled) << "still blocking on the frame it starts opening";
        Frames(1);
        EXPECT_FALSE(doorBox->enabled);
        Frames(30);
        EXPECT_EQ(Showing(door), c.open) << "held open";
        EXPECT_FALSE(doorBox->enabled);

        Release(c.switchIndex);
        Frames(1);
        EXPECT_EQ(Showing(door), c.close);
        EXPECT_EQ(Animation(door, c.close)->currentFrame, 0) << "the close animation starts from its start";
        EXPECT_FALSE(Animation(door, c.close)->IsFinished());
        EXPECT_FALSE(doorBox->enabled);
        // Second frame after release: the box blocks again, matching the one-frame lag on opening.
        Frames(1);
        EXPECT_TRUE(doorBox->enabled);
    }
}

// Released three frames into opening, the door does not close from its partly open pose but from
// frame 0 of the close animation.
TEST_F(SwitchRun, AWallSwitchToggledBackQuicklyClosesFromTheStart)
{
    GameObject* door = Object(AutoDoor);
    Frames(2);
    Press(WallSwitchOfDoor);
    Frames(3);
    Release(WallSwitchOfDoor);
    Frames(1);
    EXPECT_EQ(Showing(door), "AutoDoorClose");
    EXPECT_EQ(Animation(door, "AutoDoorClose")->currentFrame, 0);
}

TEST_F(SwitchRun, ACrateLeftOnAFloorSwitchKeepsTheDoorOpenUntilItIsTakenAway)
{
    GameObject* crate = Object(CrateOfWallSpawner);
    crate->GetComponent<RigidBody>()->gravityOn = false;
    // Resting on the floor over the switch (its centre is 16 below the crate's): the tile collision
    // would push a crate set into the floor aside.
    TransformOf(crate)->position = Switch(FloorSwitchOfDoor)->transform->position + Vec3(0.0f, 16.0f, 0.0f);
    Frames(1);
    // The presser here is the crate's own rigid body box, not the fixture's presser box.
    Switch(FloorSwitchOfDoor)->presser = crate->GetComponent<RigidBody>()->box;
    Frames(100);
    EXPECT_EQ(Showing(Object(Door)), "DoorOpen");
    EXPECT_NE(Switch(FloorSwitchOfDoor)->presser, nullptr);

    // Deactivating the crate is the only change: on the next frame the switch drops it and the
    // door shows closed in that same frame.
    crate->active = false;
    Frames(1);
    EXPECT_EQ(Switch(FloorSwitchOfDoor)->presser, nullptr) << "an inactive presser lets go";
    EXPECT_EQ(Showing(Object(Door)), "DoorClose");
}

// A wall switch's on flag starts its spawner, locks player input and is cleared as taken; a
// pressed floor switch starts nothing, and in both cases the spawner stays hidden while idle.
TEST_F(SwitchRun, SpawnerTargetsStartOnlyFromAnOnFlagAndHideWhileIdle)
{
    struct Case
    {
        const char* what;
        int switchIndex;
        int spawnerIndex;
        bool spawns;
    };
    const Case cases[] = {
        {"wall switch on", WallSwitchOfSpawner, WallSpawner, true},
        {"floor switch pressed", FloorSwitchOfSpawner, FloorSpawner, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameObject* spawner = Object(c.spawnerIndex);
        Frames(1);
        EXPECT_FALSE(spawner->active) << "an idle spawner is hidden";
        Press(c.switchIndex);
        Frames(1);
        EXPECT_EQ(spawner->active, c.spawns);
        EXPECT_EQ(Part<ZelBoxSpawner>(c.spawnerIndex)->spawning, c.spawns);
        EXPECT_FALSE(Switch(c.switchIndex)->on) << "the request is taken";
        EXPECT_EQ(player->inputLocked, c.spawns);
        Release(c.switchIndex);
        // Waits up to 200 frames for the spawn to end, then one more frame for the spawner to hide
        // and input to unlock.
        FramesUntil([&] { return !Part<ZelBoxSpawner>(c.spawnerIndex)->spawning; }, 200);
        Frames(1);
        EXPECT_FALSE(spawner->active);
        EXPECT_FALSE(player->inputLocked);
    }
}

// A second on set while spawning stays set for the whole spawn (over 100 frames) and is taken on
// the frame after it ends.
TEST_F(SwitchRun, ASpawnRequestMadeWhileBusyWaitsForTheRunningSpawn)
{
    ZelBoxSpawner* spawner = Part<ZelBoxSpawner>(WallSpawner);
    Press(WallSwitchOfSpawner);
    Frames(1);
    ASSERT_TRUE(spawner->spawning);
    Press(WallSwitchOfSpawner);
    const int waited = FramesUntil([&] { return !spawner->spawning; }, 200);
    EXPECT_GT(waited, 100);
    EXPECT_TRUE(Switch(WallSwitchOfSpawner)->on) << "still pending when the spawn ends";
    Frames(1);
    EXPECT_TRUE(spawner->spawning) << "the next spawn starts at once";
    EXPECT_FALSE(Switch(WallSwitchOfSpawner)->on);
}

TEST_F(SwitchRun, OneFlashPerPressAtTheSwitchsDepth)
{
    ZelSwitchLogic* logic = Switch(FloorSwitchOfDoor);
    GameObject* flash = logic->pressEffect;
    // A depth of 0.5 lets the test tell that the flash copies the switch's z, not only its x and
    // y.
    logic->transform->position.z = 0.5f;
    int flashes = 0;
    bool wasActive = false;
    auto run = [&](int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Frames(1);
            // Counts only inactive to active edges, so a flash lasting three frames counts once;
            // two presses give two.
            flashes += flash->active && !wasActive ? 1 : 0;
            wasActive = flash->active;
        }
    };
    run(5);
    EXPECT_EQ(flashes, 0);
    Press(FloorSwitchOfDoor);
    run(1);
    EXPECT_EQ(flashes, 1);
    EXPECT_EQ(Showing(Object(FloorSwitchOfDoor)), "PressedFloorSwitch");
    const Vec3 at = TransformOf(flash)->position;
    EXPECT_FLOAT_EQ(at.x, logic->transform->position.x);
    EXPECT_FLOAT_EQ(at.y, logic->transform->position.y);
    EXPECT_FLOAT_EQ(at.z, 0.5f);
    run(60);
    EXPECT_FALSE(flash->active) << "the flash ends after its three frames";
    EXPECT_EQ(flashes, 1) << "held down: no second flash";

    Release(FloorSwitchOfDoor);
    run(30);
    EXPECT_EQ(Showing(Object(FloorSwitchOfDoor)), "ShinyFloorSwitch") << "released, then shining";
    Press(FloorSwitchOfDoor);
    run(5);
    EXPECT_EQ(flashes, 2);
}

// After a release and a press, leaving to level 0 and coming back resets the wall switch to on and
// clears the floor switch's presser.
TEST_F(RecordedOnSwitchRun, ARevisitResetsSwitchesToTheirRecord)
{
    Frames(2);
    EXPECT_TRUE(Switch(WallSwitchOfDoor)->on);
    EXPECT_EQ(Showing(Object(AutoDoor)), "AutoDoorOpen");
    Release(WallSwitchOfDoor);
    Press(FloorSwitchOfDoor);
    Frames(2);
    EXPECT_EQ(Showing(Object(AutoDoor)), "AutoDoorClose");

    EnterLevel(0);
    EnterLevel(kObjectLevel);
    EXPECT_TRUE(Switch(WallSwitchOfDoor)->on);
    EXPECT_EQ(Switch(FloorSwitchOfDoor)->presser, nullptr);
    Frames(1);
    EXPECT_EQ(Showing(Object(AutoDoor)), "AutoDoorOpen");
}
