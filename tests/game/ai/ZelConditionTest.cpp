// Condition leaves on plain values: the view cone, the push reach, the turn-back and stance tests,
// waypoint arrival, the layer test, the wall probe against a tile layer, and the deadly-object test.
#include "EnemyFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Timer.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/CsvTileGrid.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/conditions/ZelCheckCompleteIdle.h"
#include "game/ai/conditions/ZelCheckMapCollision.h"
#include "game/ai/conditions/ZelCheckObjectsCollision.h"
#include "game/ai/conditions/ZelCheckPushPlayer.h"
#include "game/ai/conditions/ZelCheckSameLayer.h"
#include "game/ai/conditions/ZelCheckShootPlayer.h"
#include "game/ai/conditions/ZelCheckSight.h"
#include "game/ai/conditions/ZelCheckToggleAlert.h"
#include "game/ai/conditions/ZelCheckToggleBack.h"
#include "game/ai/conditions/ZelCheckVisibleState.h"
#include "game/ai/conditions/ZelCheckWayPoint.h"
#include "game/map/ZelMap.h"
#include "game/objects/ZelDeathLogic.h"

using namespace KestrelEngine;

namespace
{
class Conditions : public EnemyTest::EnemyFixture
{
protected:
    // An enemy at the origin with the given scale.
    GameObject* Enemy(float scaleX, float scaleY)
    {
        // The enemy faces along +x in these tests, the direction of the sight vectors set on data.
        return MakeEnemyObject(Vec3(), Vec3(scaleX, scaleY, 1.0f));
    }
};

struct PlayerAt
{
    // The player's place relative to the enemy at the origin, and the answer expected there.
    float x, y;
    bool expected;
};

class SightTable : public Conditions, public ::testing::WithParamInterface<PlayerAt>
{
};
} // namespace

TEST_P(SightTable, ViewConeAndHeight)
{
    data->sight = Vec3(200.0f, 0.0f, 0.0f);
    data->sightAngle = 30.0f;
    GameObject* enemy = Enemy(100.0f, 50.0f);
    // Leaves take a parent (null here), the enemy object and the shared record.
    ZelCheckSight sight(nullptr, enemy, data);
    ZelCheckShootPlayer shoot(nullptr, enemy, data);
    PutPlayer(Vec3(GetParam().x, GetParam().y, 0.0f));
    // spotted starts true so that a failing CheckSight is seen clearing it.
    data->spotted = true;
    EXPECT_EQ(sight.Run(), GetParam().expected);
    EXPECT_EQ(data->spotted, GetParam().expected) << "CheckSight writes spotted either way";
    data->spotted = true;
    EXPECT_EQ(shoot.Run(), GetParam().expected);
    EXPECT_TRUE(data->spotted) << "CheckShootPlayer never clears spotted";
}

// (150, 20) is seen and (150, 60) is not, at the same distance; (250, 0) is past the range of 200;
// (-150, 0) is on the side away from the sight vector.
INSTANTIATE_TEST_SUITE_P(Cases, SightTable,
                         ::testing::Values(PlayerAt{150.0f, 20.0f, true}, PlayerAt{150.0f, 60.0f, false},
                                           PlayerAt{250.0f, 0.0f, false}, PlayerAt{-150.0f, 0.0f, false}));

TEST_F(Conditions, TheSightRangeIsTakenWhenTheLeafIsMade)
{
    data->sight = Vec3(200.0f, 0.0f, 0.0f);
    data->sightAngle = 30.0f;
    GameObject* enemy = Enemy(100.0f, 50.0f);
    ZelCheckSight sight(nullptr, enemy, data);
    // The range is cut to 100 after the leaf is made, yet a player at 150 is still seen, so the
    // leaf copied the range of 200 when built.
    data->sight = Vec3(100.0f, 0.0f, 0.0f);
    PutPlayer(Vec3(150.0f, 0.0f, 0.0f));
    EXPECT_TRUE(sight.Run());
}

TEST_F(Conditions, ShootingIsNotConsideredWhileARespawnIsDue)
{
    data->sight = Vec3(200.0f, 0.0f, 0.0f);
    data->sightAngle = 30.0f;
    ZelCheckShootPlayer shoot(nullptr, Enemy(100.0f, 50.0f), data);
    PutPlayer(Vec3(100.0f, 0.0f, 0.0f));
    // With a respawn pending, a player well inside range and straight ahead is neither shot at nor
    // marked spotted.
    player->deathPending = true;
    EXPECT_FALSE(shoot.Run());
    EXPECT_FALSE(data->spotted);
}

namespace
{
class PushTable : public Conditions, public ::testing::WithParamInterface<PlayerAt>
{
};
} // namespace

// With a 150 by 150 enemy the reach is 75: x must be above 0 and below 75, and |y| below 75.
TEST_P(PushTable, InFrontWithinHalfTheWidthAndHeight)
{
    data->sight = Vec3(300.0f, 0.0f, 0.0f);
    ZelCheckPushPlayer push(nullptr, Enemy(150.0f, 150.0f), data);
    PutPlayer(Vec3(GetParam().x, GetParam().y, 0.0f));
    EXPECT_EQ(push.Run(), GetParam().expected);
    EXPECT_EQ(data->spotted, GetParam().expected);
}

// (75, 0) and (60, 75) fail because the bound of 75 is strict; (-10, 0) is behind the enemy and
// (0, 10) is not in front of it.
INSTANTIATE_TEST_SUITE_P(Cases, PushTable,
                         ::testing::Values(PlayerAt{60.0f, 10.0f, true}, PlayerAt{74.0f, -74.0f, true},
                                           PlayerAt{75.0f, 0.0f, false}, PlayerAt{60.0f, 75.0f, false},
                                           PlayerAt{-10.0f, 0.0f, false}, PlayerAt{0.0f, 10.0f, false}));

namespace
{
class ToggleBackTable : public Conditions, public ::testing::WithParamInterface<PlayerAt>
{
};
} // namespace

// The player must be behind and nearer than 75 in x; (-60, 50) fails though it is near in x, so a
// height limit applies too.
TEST_P(ToggleBackTable, BehindAndCloserThanHalfTheWidth)
{
    data->sight = Vec3(300.0f, 0.0f, 0.0f);
    ZelCheckToggleBack back(nullptr, Enemy(150.0f, 150.0f), data);
    PutPlayer(Vec3(GetParam().x, GetParam().y, 0.0f));
    EXPECT_EQ(back.Run(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToggleBackTable,
                         ::testing::Values(PlayerAt{-60.0f, 0.0f, true}, PlayerAt{-60.0f, 50.0f, false},
                                           PlayerAt{-80.0f, 0.0f, false}, PlayerAt{60.0f, 0.0f, false}));

namespace
{
struct AlertCase
{
    bool alert;
    float playerY;
    bool expected;
};
class ToggleAlertTable : public Conditions, public ::testing::WithParamInterface<AlertCase>
{
};
} // namespace

// The answer is true when the stance and the player's nearness disagree: not alert with the player
// near, or alert with the player far.
TEST_P(ToggleAlertTable, TheStanceNoLongerFits)
{
    data->alert = GetParam().alert;
    ZelCheckToggleAlert toggle(nullptr, Enemy(100.0f, 50.0f), data);
    // The player is 500 away in x in every row, so only the height difference decides.
    PutPlayer(Vec3(500.0f, GetParam().playerY, 0.0f));
    EXPECT_EQ(toggle.Run(), GetParam().expected);
}

// Near means less than twice the enemy's height (100) above or below it, at any distance.
INSTANTIATE_TEST_SUITE_P(Cases, ToggleAlertTable,
                         ::testing::Values(AlertCase{false, 99.0f, true}, AlertCase{false, 100.0f, false},
                                           AlertCase{true, 99.0f, false}, AlertCase{true, -150.0f, true}));

namespace
{
struct WaypointCase
{
    Vec3 waypoint;
    bool expected;
};
class WaypointTable : public Conditions, public ::testing::WithParamInterface<WaypointCase>
{
};
} // namespace

// The answer is false, meaning arrived, only while every axis is within 3 units of the waypoint;
// exactly 3 away still counts as arrived, while 3.5 on x or 4 on z alone is enough for true.
TEST_P(WaypointTable, MoreThanThreeUnitsAwayOnAllAxes)
{
    data->waypoints = {GetParam().waypoint};
    data->currentWaypoint = 0;
    GameObject* enemy = MakeEnemyObject(Vec3(10.0f, 20.0f, 0.0f), Vec3(100.0f, 100.0f, 1.0f));
    ZelCheckWayPoint check(nullptr, enemy, data);
    EXPECT_EQ(check.Run(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaypointTable,
                         ::testing::Values(WaypointCase{Vec3(13.0f, 20.0f, 0.0f), false},
                                           WaypointCase{Vec3(13.5f, 20.0f, 0.0f), true},
                                           WaypointCase{Vec3(10.0f, 20.0f, 4.0f), true},
                                           WaypointCase{Vec3(10.0f, 22.0f, 0.0f), false}));

TEST_F(Conditions, WithoutAWaypointTheWaypointTestIsFalse)
{
    // With an empty waypoint list the leaf answers false instead of reading an entry.
    ZelCheckWayPoint check(nullptr, Enemy(100.0f, 100.0f), data);
    EXPECT_FALSE(check.Run());
}

// 0.5 and 0.5000001 are distinct floats, so the depths must match exactly; once the enemy moves to
// the player's depth the test passes, so the leaf reads the enemy's place on each run.
TEST_F(Conditions, TheLayerTestComparesDepthsExactlyAndFollowsTheEnemy)
{
    GameObject* enemy = MakeEnemyObject(Vec3(0.0f, 0.0f, 0.5f), Vec3(100.0f, 100.0f, 1.0f));
    ZelCheckSameLayer same(nullptr, enemy, data);
    PutPlayer(Vec3(300.0f, 40.0f, 0.5f));
    EXPECT_TRUE(same.Run());
    PutPlayer(Vec3(300.0f, 40.0f, 0.5000001f));
    EXPECT_FALSE(same.Run());
    Place(enemy).position.z = 0.5000001f;
    EXPECT_TRUE(same.Run());
}

TEST_F(Conditions, TheGasIsOutOfSightAndClearsSpotted)
{
    ZelCheckVisibleState visible(nullptr, Enemy(100.0f, 100.0f), data);
    data->spotted = true;
    // Solid and Liquid forms are visible and leave spotted as it was; only Gas fails and clears
    // it.
    for (int form : {PlayerForm::Solid, PlayerForm::Liquid})
    {
        BeForm(form);
        EXPECT_TRUE(visible.Run()) << form;
        EXPECT_TRUE(data->spotted);
    }
    BeForm(PlayerForm::Gas);
    EXPECT_FALSE(visible.Run());
    EXPECT_FALSE(data->spotted);
}

TEST_F(Conditions, ARestEndsWhenItsCountdownRunsOutAndOnlyWhileResting)
{
    // A countdown of 0.1 s with frames of 0.05 s: the first two runs are not resting and count
    // nothing, then two resting runs reach 0.1 and answer true, and the countdown restarts.
    data->idleTimer = Timer::GetInstance()->AddTimer(0.1f);
    ZelCheckCompleteIdle complete(nullptr, Enemy(100.0f, 100.0f), data);
    GameEngine::GetInstance()->frameDelta = 0.05;
    EXPECT_FALSE(complete.Run());
    EXPECT_FALSE(complete.Run()) << "nothing counted while not resting";
    data->idle = true;
    EXPECT_FALSE(complete.Run());
    EXPECT_TRUE(complete.Run());
    EXPECT_FALSE(complete.Run()) << "the countdown starts again";
}

TEST_F(Conditions, WithoutALayerTheMapTestFindsNoContact)
{
    GameObject* enemy = Enemy(100.0f, 100.0f);
    enemy->AddComponent<RigidBody>(enemy);
    // With no current layer the map test answers false instead of probing.
    Game().currentLayer = nullptr;
    ZelCheckMapCollision map(nullptr, enemy, data);
    EXPECT_FALSE(map.Run());
}

TEST_F(Conditions, TheMapTestIsTrueOnlyForAWallAtEitherSide)
{
    // Cells of 100: walls in the outer columns (x up to 50, from 350), a floor from y -250 and a
    // ceiling cell over x 150 .. 250 down to y -50.
    const std::vector<std::string> picture = {"#.#.#", "#...#", "#...#", "#####"};
    ZelMap* layer = Factory::GetInstance()->Create<ZelMap>();
    layer->cellWidth = 100.0f;
    layer->cellHeight = 100.0f;
    CsvTileGrid grid;
    grid.rows = static_cast<int>(picture.size());
    grid.cols = static_cast<int>(picture[0].size());
    // Every cell is "0" here so that LoadGrid only sizes the layer; which cells are solid is set
    // just below.
    grid.cells.assign(picture.size(), std::vector<std::string>(picture[0].size(), "0"));
    layer->LoadGrid(grid);
    // The tile dictionaries are not loaded here: the solid cells are set by hand.
    for (std::size_t row = 0; row < picture.size(); ++row)
    {
        for (std::size_t column = 0; column < picture[row].size(); ++column)
        {
            // '#' marks a solid cell and '.' an empty one; row 0 is the top row.
            layer->solid[row][column] = picture[row][column] == '#' ? 1 : 0;
        }
    }
    struct Case
    {
        const char* name;
        float x, y;
        int contacts;
        bool wall;
    };
    // Floor and ceiling contacts alone answer false; only a left or right contact answers true,
    // alone or with another contact.
    const Case cases[] = {
        {"in the open", 200.0f, -100.0f, 0, false},
        {"against the left wall", 75.0f, -100.0f, kContactLeft, true},
        {"against the right wall", 325.0f, -100.0f, kContactRight, true},
        {"standing on the floor", 200.0f, -221.0f, kContactBottom, false},
        {"head in the ceiling", 200.0f, -79.0f, kContactTop, false},
        {"on the floor in the left corner", 75.0f, -221.0f, kContactLeft | kContactBottom, true},
    };
    GameObject* enemy = Enemy(100.0f, 100.0f);
    auto* body = enemy->AddComponent<RigidBody>(enemy);
    body->width = 60.0f;
    body->height = 60.0f;
    // The level's layer is saved here and put back after the cases.
    ZelMap* const before = Game().currentLayer;
    Game().currentLayer = layer;
    ZelCheckMapCollision map(nullptr, enemy, data);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Place(enemy).position = Vec3(c.x, c.y, 0.0f);
        // The probe is checked first, so a wrong answer from Run cannot come from a misplaced
        // body.
        ASSERT_EQ(layer->ProbeBody(*body), c.contacts);
        EXPECT_EQ(map.Run(), c.wall);
    }
    Game().currentLayer = before;
}

namespace
{
class DeadlyObjects : public Conditions
{
protected:
    DeadlyObjects()
    {
        enemy = Enemy(60.0f, 60.0f);
        enemyBody = enemy->AddComponent<RigidBody>(enemy);
        // Gravity is off on every body here, and each is updated once right after it is made.
        enemyBody->gravityOn = false;
        enemyBody->Update();
    }
    // A body deadly to the Solid (or not) overlapping the enemy, in the current level's list.
    GameObject* Hazard(bool deadlyToSolid)
    {
        // The hazard sits 10 units to the right of the enemy and is the same size, so the two
        // bodies overlap.
        GameObject* hazard = MakeEnemyObject(Vec3(10.0f, 0.0f, 0.0f), Vec3(60.0f, 60.0f, 1.0f));
        hazard->objectName = "Fire";
        auto* body = hazard->AddComponent<RigidBody>(hazard);
        body->gravityOn = false;
        body->Update();
        // Only the first flag is set, which the helper's comment ties to the Solid form; the other
        // two stay false.
        hazard->AddComponent<ZelDeathLogic>()->deadly = {deadlyToSolid, false, false};
        // The hazard's body joins the current level's list of bodies, and that list is where the
        // collision test finds it.
        Game().levelBodies[Game().level].push_back(body);
        return hazard;
    }

    GameObject* enemy = nullptr;
    RigidBody* enemyBody = nullptr;
};
} // namespace

TEST_F(DeadlyObjects, TwoDeadlyBodiesKillOnceAndTheTestAlwaysFails)
{
    Hazard(true);
    Hazard(true);
    // Two hazards are deadly and one is not, so only two starts should follow.
    Hazard(false);
    ZelCheckObjectsCollision check(nullptr, enemy, data);
    Platform::AudioDevice& device = AudioEngine::GetInstance()->Device();
    // The device has to be non-silent for its count of starts to mean anything.
    ASSERT_FALSE(device.IsSilent()) << "starts are counted by a device (the tests' SDL_AUDIODRIVER=dummy)";
    const uint64_t before = device.PlaysStarted();
    // The test answers false even on the run that kills the enemy.
    EXPECT_FALSE(check.Run());
    EXPECT_TRUE(data->dead);
    // Both starts fall in one instant: the record shows one play, the device two starts.
    EXPECT_EQ(Plays("EnemyDeath"), 1);
    EXPECT_EQ(device.PlaysStarted() - before, 2u) << "one start for each deadly body";
    // With dead already set, a second run starts no sound and records no play.
    EXPECT_FALSE(check.Run());
    EXPECT_EQ(Plays("EnemyDeath"), 1) << "a dead enemy is not killed again";
    EXPECT_EQ(device.PlaysStarted() - before, 2u);
}

TEST_F(DeadlyObjects, AnInactiveHazardKillsNobody)
{
    // The hazard is deadly and overlapping but inactive, so it is skipped.
    Hazard(true)->active = false;
    ZelCheckObjectsCollision check(nullptr, enemy, data);
    check.Run();
    EXPECT_FALSE(data->dead);
    EXPECT_EQ(Plays("EnemyDeath"), 0);
}

TEST_F(DeadlyObjects, AHazardDeadlyOnlyToOtherFormsKillsNobody)
{
    // The hazard overlaps the enemy but is deadly only to the other forms, so the enemy lives.
    Hazard(false);
    ZelCheckObjectsCollision check(nullptr, enemy, data);
    check.Run();
    EXPECT_FALSE(data->dead);
}
