// Enemies in the running game: a patrol's walk between its waypoints, a guard that chases and strikes the
// Solid and loses it when it turns to Gas, a guard lured into fire that comes back on a revisit, a
// guard whose tree file is missing, and a shotgun guard on the shipped tree.
#include "LevelRun.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/EntityManager.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/BoundingBox.h"
#include "game/ai/ZelEnemyAttachment.h"
#include "game/ai/ZelEnemyData.h"
#include "game/ai/ZelProjectile.h"
#include "game/ai/ZelProjectileSystem.h"
#include "game/ai/enemies/ZelPatrolEnemy.h"
#include "game/ai/enemies/ZelRangeEnemy.h"
#include "game/ai/enemies/ZelSentryEnemy.h"
#include "game/player/PlayerIds.h"
#include <algorithm>
#include <functional>

using namespace KestrelEngine;

namespace
{
constexpr int kPatrolLevel = 30;  // a patrol walking x 400 .. 700, the player far to the right
constexpr int kChaseLevel = 31;   // a guard at x 600 facing the player at the left spawn point
constexpr int kFireLevel = 32;    // the same with a fire between them
constexpr int kBareLevel = 33;    // the guard alone, for a missing tree file
constexpr int kShooterLevel = 34; // a shotgun guard at x 600 facing the player at the left spawn point
// The second level for the tree-file test; each case needs a level of its own, because a guard
// reads its tree file only when its level is first built.
constexpr int kSecondBareLevel = 35;
// Spawn index 1; the patrol test enters with it so that the player starts far to the right of the
// patrol.
constexpr int kRightSpawn = 1;
// The body lines shared by every enemy object file below; each file appends its own enemy line
// after them.
constexpr const char* kBody =
    "GameObject Enemy null 1 0\nBoundingBox 60 130 0 0\nRigidBody 60 130 1 1 0 1 1 0\n";

// Writes the enemy object files and the data for the shooter's level before each test, then finds
// the level's enemy and reads its state.
class EnemyLevels : public StatesTest::LevelRun
{
protected:
    EnemyLevels()
    {
        // The x values 400 and 700 in this line are the two ends the patrol test expects it to
        // walk between.
        resources.Write("Objects/EnemyPatrol.txt",
                        std::string(kBody) + "PatrolEnemy 100 0.5 300 0 0 30 2 400 -543 0 700 -543 0\n");
        resources.Write("Objects/EnemyChaser.txt",
                        std::string(kBody) + "SentryEnemy 100 1 -450 0 0 30 600 -543 0\n");
        resources.Write("Objects/EnemyShooter.txt", std::string(kBody) + "RangeEnemy 80 1.5 -450 0 0 30 0\n");
        resources.Write("Data/Game/MapData_34.txt",
                        "TestLevel_Main 1 0 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n");
        // Places one EnemyShooter at x 600 in level 34, the x that the shooter tests read back as
        // its standing place.
        resources.Write("Data/Game/LevelData_34.txt", "EnemyShooter 600 -543 0 150 150 0\n");
    }
    // The level entered and its first frame run (a restart's first frame steps nothing).
    void Enter(int level, int spawnIndex = 0)
    {
        EnterLevel(level, spawnIndex);
        Frame(kFrameMs);
    }
    GameObject* Enemy() const
    {
        // Takes the last object of the current level's list, so each of these levels must build
        // its enemy last; on an empty list, at() throws std::out_of_range.
        return game->ObjectsOf(game->level).at(game->ObjectsOf(game->level).size() - 1);
    }
    Transform& EnemyPlace() const { return *Enemy()->GetComponent<Transform>(); }
    // Gives the patrol component if there is one, else the sentry component; on the shooter's
    // level neither exists, so the shooter tests read ZelRangeEnemy directly.
    ZelShieldEnemy* Shield() const
    {
        if (auto* patrol = Enemy()->GetComponent<ZelPatrolEnemy>())
        {
            return patrol;
        }
        return Enemy()->GetComponent<ZelSentryEnemy>();
    }
    std::string Showing() const { return Enemy()->GetComponent<SpritesHandler>()->currentName; }
    bool PlayerDead() const { return player->lifeState == LifeState::Dead; }
};
} // namespace

TEST_F(EnemyLevels, APatrolWalksToOneEndRestsTurnsAndWalksBack)
{
    Enter(kPatrolLevel, kRightSpawn);
    float farthest = 0.0f;
    // Waits at most 400 frames for the patrol to report idle, which it does on reaching an end of
    // its walk.
    const int toEnd = FramesUntil(
        [&]
        {
            farthest = std::max(farthest, EnemyPlace().position.x);
            return Shield()->data->idle;
        },
        400);
    EXPECT_NEAR(EnemyPlace().position.x, 700.0f, 3.0f) << "after " << toEnd << " frames";
    // While it walks toward the 700 end, its sight points to positive x.
    EXPECT_GT(Shield()->data->sight.x, 0.0f);
    Frames(5);
    EXPECT_EQ(Showing(), "Idle");
    EXPECT_NEAR(EnemyPlace().position.x, 700.0f, 3.0f) << "resting";
    // Counts the resting frames until it has left the end by more than 10 units; at least 15 are
    // expected, the half second named in the message.
    const int rested = FramesUntil([&] { return EnemyPlace().position.x < 690.0f; }, 200);
    EXPECT_GE(rested, 15) << "half a second's rest";
    EXPECT_LT(Shield()->data->sight.x, 0.0f) << "it turned";
    EXPECT_EQ(Showing(), "Walk");
    // The walk sprite is mirrored on the way back toward 400.
    EXPECT_TRUE(Enemy()->GetComponent<SpritesHandler>()->currentAnimation->flipX);
    FramesUntil([&] { return EnemyPlace().position.x < 403.0f; }, 400);
    EXPECT_NEAR(EnemyPlace().position.x, 400.0f, 3.0f);
    // The icon counts as shown only when it is both active and not hidden, and neither may hold
    // here.
    EXPECT_FALSE(Shield()->alertIcon->active && !Shield()->alertIcon->hidden) << "the player was never seen";
}

TEST_F(EnemyLevels, TheSolidInTheConeOnTheLayerIsChasedAndStruckOnce)
{
    Enter(kChaseLevel);
    // Two frames after entering are enough for the guard to spot the Solid and show its icon.
    Frames(2);
    EXPECT_TRUE(Shield()->data->spotted);
    EXPECT_FALSE(Shield()->alertIcon->hidden);
    const float start = EnemyPlace().position.x;
    const int frames = FramesUntil([&] { return PlayerDead(); }, 500);
    ASSERT_TRUE(PlayerDead()) << "after " << frames << " frames";
    EXPECT_LT(EnemyPlace().position.x, start - 100.0f) << "it walked up to the player";
    // Thirty more frames after the death show that the strike and the death sound each played only
    // once.
    Frames(30);
    EXPECT_EQ(PlaysOf("EnemyHit").size(), 1u);
    EXPECT_EQ(PlaysOf("PlayerDeath").size(), 1u);
}

TEST_F(EnemyLevels, TurningToGasHidesTheIconThatFrame)
{
    Enter(kChaseLevel);
    Frames(2);
    ASSERT_FALSE(Shield()->alertIcon->hidden);
    Key('D', true);
    // One frame with D held turns the Solid to Gas, and the icon must be hidden in that same
    // frame.
    Frames(1);
    Key('D', false);
    ASSERT_EQ(player->formIndex, PlayerForm::Gas);
    EXPECT_TRUE(Shield()->alertIcon->hidden);
    EXPECT_FALSE(Shield()->data->spotted);
}

TEST_F(EnemyLevels, AGuardLuredIntoFireDiesOnceAndIsBackWithItsBoxOnARevisit)
{
    Enter(kFireLevel);
    // The pointer is kept so that the revisit can check it meets the very same object again.
    GameObject* enemy = Enemy();
    FramesUntil([&] { return !enemy->active; }, 500);
    ASSERT_FALSE(enemy->active);
    // The fire killed the guard and not the player.
    EXPECT_FALSE(PlayerDead());
    EXPECT_EQ(PlaysOf("EnemyDeath").size(), 1u);
    EXPECT_TRUE(Shield()->alertIcon->hidden);
    Frames(10);
    EXPECT_EQ(PlaysOf("EnemyDeath").size(), 1u);

    Enter(kPatrolLevel, kRightSpawn);
    Frames(3);
    EXPECT_TRUE(Shield()->alertIcon->hidden || !Shield()->alertIcon->active);
    Enter(kFireLevel);
    Frames(1);
    // The revisit must show the same object, made active again with its dead flag cleared, its box
    // enabled and its body not static.
    ASSERT_EQ(Enemy(), enemy);
    EXPECT_TRUE(enemy->active);
    EXPECT_FALSE(Shield()->data->dead);
    EXPECT_TRUE(enemy->GetComponent<BoundingBox>()->enabled);
    EXPECT_FALSE(enemy->GetComponent<RigidBody>()->isStatic);
}

// The one line about the tree file is all the log hears of the guard: its empty tree is not run.
TEST_F(EnemyLevels, AMissingOrRefusedTreeFileLeavesTheGameRunningAndTheGuardInertWithOneLine)
{
    std::string tooDeep;
    // One more nested Sequencer than kMaxTreeDepth, so the tree is refused for its depth.
    for (int i = 0; i <= ZelBehaviourTree::kMaxTreeDepth; ++i)
    {
        tooDeep += "Composite Sequencer { ";
    }
    const struct
    {
        const char* what;
        std::function<void()> spoil;
        const char* said;
    } cases[] = {
        {"missing", [this] { resources.Remove("Objects/Zel/SentryEnemy.txt"); }, "could not be opened"},
        {"too deep", [&] { resources.Write("Objects/Zel/SentryEnemy.txt", tooDeep + "Action Idle"); },
         "nests composites deeper than"},
    };
    int level = kBareLevel;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The tree file is spoiled before the level is entered, so the guard reads the spoiled
        // file when its level is built.
        c.spoil();
        // A level of its own each: a guard reads its tree file once, when its level is first built.
        resources.Write("Data/Game/MapData_" + std::to_string(level) + ".txt",
                        "TestLevel_Main 1 0 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n");
        resources.Write("Data/Game/LevelData_" + std::to_string(level) + ".txt",
                        "EnemyChaser 600 -543 0 150 150 0\n");
        // A capture made for each case, so the count of one line covers only that case's entry and
        // frames.
        CoreTest::LogCapture log;
        Enter(level);
        Frames(60);
        EXPECT_EQ(Current(), game);
        // Sixty frames leave the guard within 0.01 of its place, since its tree does not run.
        EXPECT_NEAR(EnemyPlace().position.x, 600.0f, 0.01f);
        EXPECT_TRUE(Shield()->alertIcon->hidden);
        ASSERT_EQ(log.LineCount(), 1) << log.Text();
        // The line must name the file, then a closing quote, then the case's phrase.
        EXPECT_NE(log.Text().find("Zel/SentryEnemy.txt\" " + std::string(c.said)), std::string::npos)
            << log.Text();
        EXPECT_FALSE(PlayerDead());
        level = kSecondBareLevel;
    }
}

TEST_F(EnemyLevels, AShooterTakesItsAlertStanceThenShootsTheSolidOnceFromWhereItStands)
{
    Enter(kShooterLevel);
    const ZelRangeEnemy* shooter = Enemy()->GetComponent<ZelRangeEnemy>();
    ASSERT_NE(shooter, nullptr);
    const float standing = EnemyPlace().position.x;
    bool changedStance = false;
    // Records whether the ChangeAlert sprite showed in any frame before the shooter became alert,
    // within 100 frames.
    FramesUntil(
        [&]
        {
            changedStance = changedStance || Showing() == "ChangeAlert";
            return shooter->data->alert;
        },
        100);
    ASSERT_TRUE(shooter->data->alert);
    EXPECT_TRUE(changedStance) << "the stance change played first";
    // No shot may come before the alert stance.
    EXPECT_TRUE(PlaysOf("EnemyShoot").empty()) << "no shot before the alert stance";

    FramesUntil([&] { return !PlaysOf("EnemyShoot").empty(); }, 200);
    ASSERT_EQ(PlaysOf("EnemyShoot").size(), 1u);
    EXPECT_TRUE(shooter->data->spotted);
    EXPECT_FALSE(shooter->alertIcon->hidden);
    EXPECT_EQ(Showing(), "Attack");
    // The sprite is mirrored to face the player at the left spawn point.
    EXPECT_TRUE(Enemy()->GetComponent<SpritesHandler>()->currentAnimation->flipX) << "facing the player";
    const ZelProjectileSystem* gun = Enemy()->GetComponent<ZelProjectileSystem>();
    // Finds the first active projectile in the shooter's pool; its negative x velocity shows it
    // flies toward the player.
    const auto flying = std::find_if(gun->pool.begin(), gun->pool.end(),
                                     [](const ZelProjectile* shot) { return shot->active; });
    ASSERT_NE(flying, gun->pool.end());
    EXPECT_LT((*flying)->GetComponent<Transform>()->velocity.x, 0.0f) << "towards the player";

    const int frames = FramesUntil([&] { return PlayerDead(); }, 200);
    ASSERT_TRUE(PlayerDead()) << "after " << frames << " frames";
    Frames(60);
    EXPECT_EQ(PlaysOf("EnemyShoot").size(), 1u) << "no shot at a dead player";
    EXPECT_EQ(PlaysOf("PlayerDeath").size(), 1u);
    // Within half a unit of its place, so it never walked while shooting.
    EXPECT_NEAR(EnemyPlace().position.x, standing, 0.5f) << "a shooter stands its ground";
}

TEST_F(EnemyLevels, AShooterHoldsItsFireAtAPlayer)
{
    struct Case
    {
        const char* name;
        std::function<void()> hide;
        std::function<void()> show;
    };
    // Shared by the cases' lambdas and set afresh in each case before its hide step runs.
    Vec3 at;
    // Holds the key for a single frame, then releases it.
    const auto press = [this](int key)
    {
        Key(key, true);
        Frames(1);
        Key(key, false);
    };
    const Case cases[] = {
        {"on another depth", [&] { player->Teleport(Vec3(at.x, at.y, -1.0f)); },
         [&] { player->Teleport(at); }},
        {"turned to Gas", [&] { press('D'); }, [&] { press('A'); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Enter(kShooterLevel);
        const ZelRangeEnemy* shooter = Enemy()->GetComponent<ZelRangeEnemy>();
        at = BodyPosition();
        const std::size_t shots = PlaysOf("EnemyShoot").size();
        c.hide();
        for (int frame = 0; frame < 150; ++frame)
        {
            // Held where it stood (the Gas would rise out of the shooter's height).
            player->Teleport(Vec3(at.x, at.y, BodyPosition().z));
            Frames(1);
        }
        // The shooter stays alert all 150 frames but fires nothing.
        EXPECT_TRUE(shooter->data->alert) << "the player stays within its height";
        EXPECT_EQ(PlaysOf("EnemyShoot").size(), shots);
        EXPECT_FALSE(PlayerDead());

        c.show();
        // Once shown again, it takes at most 200 frames to fire exactly one more shot.
        FramesUntil([&] { return PlaysOf("EnemyShoot").size() > shots; }, 200);
        EXPECT_EQ(PlaysOf("EnemyShoot").size(), shots + 1) << "in plain sight again, it is shot at";
    }
}
