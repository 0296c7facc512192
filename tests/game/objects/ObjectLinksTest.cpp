// Objects whose level data links them badly: one error naming the level file and the record, and a
// level that still runs.
#include "ObjectLevelRun.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/RigidBody.h"
#include "game/objects/ZelBoxSpawner.h"
#include "game/objects/ZelDecayLogic.h"
#include "game/objects/ZelSwitchLogic.h"

using namespace KestrelEngine;

namespace
{
// Adds only a substring counter to the object-level runner; each test reads the log captured while
// a badly linked level loads.
class LinkRun : public ObjectsTest::ObjectLevelRun
{
protected:
    static int Count(const std::string& text, const std::string& part)
    {
        int n = 0;
        // The search resumes one character past each hit, so overlapping hits count: "aaa" holds
        // "aa" twice.
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        {
            ++n;
        }
        return n;
    }
};
} // namespace

// Loading level 21 must log exactly three lines, each naming its level file, one per bad link; the
// objects are then driven to show that running adds no further report.
TEST_F(LinkRun, BadLinksAreReportedOnceEachAndSkipped)
{
    CoreTest::LogCapture log;
    EnterLevel(kBadLinkLevel);
    const std::string text = log.Text();
    EXPECT_EQ(log.LineCount(), 3) << text;
    EXPECT_EQ(Count(text, "LevelData_21.txt"), 3) << text;
    EXPECT_NE(text.find("switch \"FloorSwitch\" is the first object"), std::string::npos) << text;
    EXPECT_NE(text.find("target \"Checkpoint\" is neither a door nor a box spawner"), std::string::npos)
        << text;
    EXPECT_NE(text.find("crate \"WallSwitch\" has no \"FreezeLogic\""), std::string::npos) << text;

    // Object 0 is the switch reported as the level's first object, so its link is dropped and its
    // target stays null.
    ZelSwitchLogic* first = Object(0, kBadLinkLevel)->GetComponent<ZelSwitchLogic>();
    EXPECT_EQ(first->target, nullptr);
    ZelSwitchLogic* wall = Object(2, kBadLinkLevel)->GetComponent<ZelSwitchLogic>();
    ZelBoxSpawner* spawner = Object(3, kBadLinkLevel)->GetComponent<ZelBoxSpawner>();
    // Pressing the target-less switch with the player's box, turning on the wall switch and
    // forcing the spawner (whose crate link names the wall switch, which has no freeze logic)
    // exercise each dropped link at run time.
    first->presser = player->bodyRigidBody->box;
    wall->on = true;
    Frames(5);
    spawner->Spawn();
    Frames(150);
    // The spawn still runs to its end within the 150 frames despite the crate without freeze
    // logic.
    EXPECT_FALSE(spawner->spawning);
    EXPECT_EQ(log.LineCount(), 3) << "nothing more while running";
}

TEST_F(LinkRun, ASpawnerFirstInItsLevelHasNoCrateAndADecayBeforeItsBodyStillListsIt)
{
    // The archetype lists its DecayLogic record before its RigidBody record; the level then puts
    // the box spawner first, so no object precedes it to serve as its crate.
    resources.Write("Objects/LooseDecay.txt", "GameObject LooseDecay null 1 0\nDecayLogic 1.0\n"
                                              "RigidBody 0 0 0 1 0 0 0 0\n");
    resources.Write("Data/Game/MapData_23.txt", "TestLevel_Main 1 0 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n");
    resources.Write("Data/Game/LevelData_23.txt",
                    "BoxSpawner 1600 -400 0 96 96 0\nLooseDecay 1152 -448 0 128 32 0\n");
    CoreTest::LogCapture log;
    EnterLevel(23);
    const std::string text = log.Text();
    // Two reports: one for the spawner placed first, one for the record order of the decay
    // archetype.
    EXPECT_EQ(log.LineCount(), 2) << text;
    EXPECT_NE(text.find("LevelData_23.txt\": box spawner \"BoxSpawner\" is the first object"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("LevelData_23.txt\": \"LooseDecay\" lists \"DecayLogic\""), std::string::npos)
        << text;
    EXPECT_EQ(Object(0, 23)->GetComponent<ZelBoxSpawner>()->crate, nullptr);
    GameObject* platform = Object(1, 23);
    // Level 23 registers only one body, the platform's, and the decay logic still links to that
    // same body.
    const std::vector<RigidBody*>& bodies = game->BodiesOf(23);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], platform->GetComponent<RigidBody>());
    EXPECT_EQ(platform->GetComponent<ZelDecayLogic>()->body, bodies[0]);
    // The RigidBody record read after DecayLogic still fills the body that the decay logic links
    // to.
    EXPECT_TRUE(bodies[0]->stackResponse) << "the later record still reads into the body";
}

TEST_F(LinkRun, ADoorWithoutABoxStillFollowsItsSwitch)
{
    // The door archetype holds DoorLogic and nothing else, so it gets no bounding box.
    resources.Write("Objects/BoxlessDoor.txt", "GameObject Door null 1 0\nDoorLogic\n");
    resources.Write("Data/Game/MapData_24.txt", "TestLevel_Main 1 0 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n");
    resources.Write("Data/Game/LevelData_24.txt",
                    "BoxlessDoor 1280 -544 0 64 128 0\nWallSwitch 768 -576 0 32 64 0\n");
    EnterLevel(24);
    GameObject* door = Object(0, 24);
    ASSERT_EQ(door->GetComponent<BoundingBox>(), nullptr);
    Object(1, 24)->GetComponent<ZelSwitchLogic>()->on = true;
    // Three frames per switch change let the door's update swap the shown sprite; opening and then
    // closing shows that it follows the switch both ways.
    Frames(3);
    EXPECT_EQ(Showing(door), "DoorOpen");
    Object(1, 24)->GetComponent<ZelSwitchLogic>()->on = false;
    Frames(3);
    EXPECT_EQ(Showing(door), "DoorClose");
}
