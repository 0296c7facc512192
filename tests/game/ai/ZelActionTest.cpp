// Action leaves on plain values: walking, turning, stopping, the waypoint walk back and forth, the
// stance change and death.
#include "EnemyFixture.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/BoundingBox.h"
#include "game/ai/actions/ZelDeath.h"
#include "game/ai/actions/ZelIdle.h"
#include "game/ai/actions/ZelMoveToPlayer.h"
#include "game/ai/actions/ZelMoveToWayPoint.h"
#include "game/ai/actions/ZelPushPlayer.h"
#include "game/ai/actions/ZelSentry.h"
#include "game/ai/actions/ZelStopMovement.h"
#include "game/ai/actions/ZelToggleAlert.h"
#include "game/ai/actions/ZelToggleBack.h"
#include "game/ai/actions/ZelTurnAtWayPoint.h"
#include "game/player/PlayerSheets.h"
#include <functional>
#include <string>

using namespace KestrelEngine;

namespace
{
// An enemy at x 100 with scale 150 whose sprite handler holds every animation the action leaves
// play, starting on Idle. Speed 120 and a sight 300 to the right are the values the expected
// velocities and facings come from.
class Actions : public EnemyTest::EnemyFixture
{
protected:
    Actions()
    {
        enemy = MakeEnemyObject(Vec3(100.0f, 0.0f, 0.0f), Vec3(150.0f, 150.0f, 1.0f));
        sprites = enemy->AddComponent<SpritesHandler>();
        for (const char* name : {"Idle", "Walk", "Attack", "Death", "AlertIdle", "AlertWalk"})
        {
            // Each sheet is 4 by 2 frames of 0.1 s; the fourth field is false only for Attack and
            // Death.
            PlayerSheets::Setup setup{
                4, 2, 0.1f, std::string(name) != "Attack" && std::string(name) != "Death", 2, -1};
            PlayerSheets::AddAnimation(*sprites, name, "", setup);
        }
        for (const char* name : {"ChangeIdle", "ChangeAlert"})
        {
            // The stance-change sheets are 2 by 1 frames of 0.1 s, which the alert toggle must
            // play through.
            PlayerSheets::AddAnimation(*sprites, name, "", {2, 1, 0.1f, false, -1, -1});
        }
        sprites->Play("Idle");
        data->speed = 120.0f;
        data->sight = Vec3(300.0f, 0.0f, 0.0f);
    }
    Vec3 Velocity() const { return Place(enemy).velocity; }
    // True when the shown animation is flipped, which the tests expect whenever sight.x is
    // negative.
    bool Mirrored() const { return sprites->currentAnimation->flipX; }

    GameObject* enemy = nullptr;
    SpritesHandler* sprites = nullptr;
};

// One row: the target's x, the x velocity expected from speed 120, and the mirror expected.
struct MoveCase
{
    float targetX;
    float expectedVx;
    bool mirrored;
};
class MoveTable : public Actions, public ::testing::WithParamInterface<MoveCase>
{
};
} // namespace

TEST_P(MoveTable, WalksAtExactlySpeedAlongX)
{
    // A start velocity with all three parts nonzero shows that each leaf overwrites y and z as
    // well as x.
    Place(enemy).velocity = Vec3(5.0f, 6.0f, 7.0f);
    // The player stands 400 above, so only x may steer the walk.
    PutPlayer(Vec3(GetParam().targetX, 400.0f, 0.0f));
    EXPECT_TRUE(ZelMoveToPlayer(nullptr, enemy, data).Run());
    EXPECT_EQ(Velocity(), Vec3(GetParam().expectedVx, 0.0f, 0.0f));
    EXPECT_EQ(Mirrored(), GetParam().mirrored);
    EXPECT_TRUE(data->idle);

    // The same row for the waypoint walk, with the waypoint at the target's x but a different y.
    data->waypoints = {Vec3(GetParam().targetX, 50.0f, 0.0f)};
    data->currentWaypoint = 0;
    Place(enemy).velocity = Vec3(5.0f, 6.0f, 7.0f);
    EXPECT_TRUE(ZelMoveToWayPoint(nullptr, enemy, data).Run());
    EXPECT_EQ(Velocity(), Vec3(GetParam().expectedVx, 0.0f, 0.0f));
    EXPECT_EQ(Mirrored(), GetParam().mirrored);
}

// The enemy stands at x 100; level with the target it stands and keeps its facing.
INSTANTIATE_TEST_SUITE_P(Cases, MoveTable,
                         ::testing::Values(MoveCase{900.0f, 120.0f, false}, MoveCase{101.0f, 120.0f, false},
                                           MoveCase{-500.0f, -120.0f, true}, MoveCase{100.0f, 0.0f, false}));

// Waypoint 0 at x 400 lies ahead of the enemy at x 100, so the sight stays (300, 0, 0). Waypoint 1
// at -400 lies behind and turns it to (-300, 0, 0).
TEST_F(Actions, TheWaypointWalkTurnsTheSightOnlyForAWaypointBehind)
{
    data->waypoints = {Vec3(400.0f, 0.0f, 0.0f), Vec3(-400.0f, 0.0f, 0.0f)};
    data->currentWaypoint = 0;
    ZelMoveToWayPoint move(nullptr, enemy, data);
    move.Run();
    EXPECT_EQ(data->sight, Vec3(300.0f, 0.0f, 0.0f));
    data->currentWaypoint = 1;
    move.Run();
    EXPECT_EQ(data->sight, Vec3(-300.0f, 0.0f, 0.0f));
}

// With no waypoints the walk zeroes the velocity, and the turn leaves the index at kNoWaypoint
// without resting; both still succeed.
TEST_F(Actions, WithoutWaypointsTheWaypointActionsDoNothingAndSucceed)
{
    Place(enemy).velocity = Vec3(5.0f, 0.0f, 0.0f);
    EXPECT_TRUE(ZelMoveToWayPoint(nullptr, enemy, data).Run());
    EXPECT_EQ(Velocity(), Vec3());
    EXPECT_TRUE(ZelTurnAtWayPoint(nullptr, enemy, data).Run());
    EXPECT_EQ(data->currentWaypoint, ZelEnemyData::kNoWaypoint);
    EXPECT_FALSE(data->idle);
}

// Starting on 0 of three, the target runs 1, 2, then holds 2 with a rest. It walks back 1, 0,
// holds 0 with a rest, and heads out to 1 again.
TEST_F(Actions, TurnAtWayPointGoesBackAndForthRestingAtBothEnds)
{
    data->waypoints = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(2, 0, 0)};
    data->currentWaypoint = 0;
    ZelTurnAtWayPoint turn(nullptr, enemy, data);
    std::vector<int64_t> targets;
    std::vector<bool> rests;
    for (int i = 0; i < 7; ++i)
    {
        // Cleared before each run, so each entry records only that run's rest.
        data->idle = false;
        turn.Run();
        targets.push_back(data->currentWaypoint);
        rests.push_back(data->idle);
    }
    EXPECT_EQ(targets, (std::vector<int64_t>{1, 2, 2, 1, 0, 0, 1}));
    EXPECT_EQ(rests, (std::vector<bool>{false, false, true, false, false, true, false}));
}

TEST_F(Actions, WithOneWaypointTurnAtWayPointRestsOnTheSpotEveryRun)
{
    data->waypoints = {Vec3(0, 0, 0)};
    ZelTurnAtWayPoint turn(nullptr, enemy, data);
    for (int i = 0; i < 3; ++i)
    {
        data->idle = false;
        turn.Run();
        EXPECT_EQ(data->currentWaypoint, 0);
        EXPECT_TRUE(data->idle);
    }
}

// From +120 the leaf steps the enemy 0.1 against its facing, x 100 to 99.9, then zeroes the
// velocity and rests.
TEST_F(Actions, StopMovementStepsBackAgainstTheFacingAndRests)
{
    Place(enemy).velocity = Vec3(120.0f, 0.0f, 0.0f);
    ZelStopMovement(nullptr, enemy, data).Run();
    EXPECT_FLOAT_EQ(Place(enemy).position.x, 99.9f);
    EXPECT_EQ(Velocity(), Vec3());
    EXPECT_TRUE(data->idle);
}

// Each run negates sight.x and flips the mirror with it, so two runs restore both.
TEST_F(Actions, ToggleBackTwiceRestoresSightAndMirror)
{
    ZelToggleBack back(nullptr, enemy, data);
    back.Run();
    EXPECT_EQ(data->sight.x, -300.0f);
    EXPECT_TRUE(Mirrored());
    back.Run();
    EXPECT_EQ(data->sight.x, 300.0f);
    EXPECT_FALSE(Mirrored());
}

// Both leaves run in all four pairs of stance and facing. Each run must show AlertIdle or Idle,
// mirror exactly for a left facing, zero the velocity and keep the sight.
TEST_F(Actions, IdleAndSentryStandInTheirStance)
{
    struct Leaf
    {
        const char* name;
        std::function<bool()> run;
    };
    // Each run makes its leaf anew: the sentry's first facing is then the one it has.
    const Leaf leaves[] = {
        {"Idle", [this] { return ZelIdle(nullptr, enemy, data).Run(); }},
        {"Sentry", [this] { return ZelSentry(nullptr, enemy, data).Run(); }},
    };
    struct Stance
    {
        bool alert;
        float sightX;
        const char* shown;
        bool mirrored;
    };
    const Stance stances[] = {{true, -300.0f, "AlertIdle", true},
                              {false, 300.0f, "Idle", false},
                              {true, 300.0f, "AlertIdle", false},
                              {false, -300.0f, "Idle", true}};
    for (const Leaf& leaf : leaves)
    {
        for (const Stance& stance : stances)
        {
            SCOPED_TRACE(std::string(leaf.name) + (stance.alert ? " alert" : " calm") +
                         (stance.sightX < 0.0f ? " facing left" : " facing right"));
            // Walk is shown first so the check proves the leaf changed the animation.
            sprites->Play("Walk");
            data->alert = stance.alert;
            data->sight.x = stance.sightX;
            Place(enemy).velocity = Vec3(5.0f, 3.0f, 1.0f);
            EXPECT_TRUE(leaf.run());
            EXPECT_EQ(sprites->currentName, stance.shown);
            EXPECT_EQ(Mirrored(), stance.mirrored);
            EXPECT_EQ(Velocity(), Vec3());
            EXPECT_EQ(data->sight.x, stance.sightX);
        }
    }
}

// The sentry is made while sight is +300, then turned left. Its run restores +300, but the mirror
// catches up only on the next run.
TEST_F(Actions, SentryTurnsBackToItsFirstFacing)
{
    ZelSentry sentry(nullptr, enemy, data);
    data->sight.x = -300.0f;
    sentry.Run();
    EXPECT_EQ(data->sight.x, 300.0f);
    EXPECT_TRUE(Mirrored()) << "the mirror of this run still shows the old facing";
    sentry.Run();
    EXPECT_FALSE(Mirrored());
}

// ChangeAlert's 2 frames of 0.1 s need several updates of 0.05 s, so alert turns true only after
// more than two runs; 50 runs bound the loop.
TEST_F(Actions, ToggleAlertTakesTheNewStanceWhenTheChangeHasPlayedOut)
{
    ZelToggleAlert toggle(nullptr, enemy, data);
    GameEngine::GetInstance()->frameDelta = 0.05;
    int runs = 0;
    while (!data->alert && runs < 50)
    {
        toggle.Run();
        sprites->Update();
        ++runs;
    }
    EXPECT_TRUE(data->alert);
    EXPECT_EQ(sprites->currentName, "ChangeAlert");
    EXPECT_GT(runs, 2);
}

// The first run disables the box, makes the body static, clears spotted and shows Death. Death's 8
// frames of 0.1 s take 16 updates of 0.05 s before the enemy goes inactive, hence more than ten
// runs.
TEST_F(Actions, DeathPlaysOutThenTakesTheEnemyOutOfPlay)
{
    auto* body = enemy->AddComponent<RigidBody>(enemy);
    data->spotted = true;
    ZelDeath death(nullptr, enemy, data);
    GameEngine::GetInstance()->frameDelta = 0.05;
    death.Run();
    EXPECT_FALSE(enemy->GetComponent<BoundingBox>()->enabled);
    EXPECT_TRUE(body->isStatic);
    EXPECT_FALSE(data->spotted);
    EXPECT_EQ(sprites->currentName, "Death");
    // Starts at 1 to count the run already made.
    int runs = 1;
    while (enemy->active && runs < 100)
    {
        sprites->Update();
        death.Run();
        ++runs;
    }
    EXPECT_FALSE(enemy->active);
    EXPECT_GT(runs, 10) << "the death animation plays before the enemy goes";
}

// The player stands 50 to the enemy's right. Against gas the leaf keeps the velocity at 7, shows
// Idle and rests; against liquid it walks at speed 120 with Walk.
TEST_F(Actions, PushPlayerAgainstTheGasStandsAndAgainstTheLiquidWalksOn)
{
    Place(enemy).velocity = Vec3(7.0f, 0.0f, 0.0f);
    BeForm(PlayerForm::Gas);
    PutPlayer(Vec3(150.0f, 0.0f, 0.0f));
    ZelPushPlayer push(nullptr, enemy, data);
    push.Run();
    EXPECT_EQ(Velocity(), Vec3(7.0f, 0.0f, 0.0f));
    EXPECT_EQ(sprites->currentName, "Idle");
    EXPECT_TRUE(data->idle);
    BeForm(PlayerForm::Liquid);
    push.Run();
    EXPECT_EQ(Velocity(), Vec3(120.0f, 0.0f, 0.0f));
    EXPECT_EQ(sprites->currentName, "Walk");
}
