// The three enemy kinds as their archetypes build them: the records, the shotgun's shot rhythm, the
// shield's blow and effects, archetype breaches, and the revival on a revisit.
#include "EnemyFixture.h"
#include "engine/core/ArchetypeLoader.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/BoundingBox.h"
#include "game/ai/ZelEnemyAttachment.h"
#include "game/ai/ZelProjectile.h"
#include "game/ai/ZelProjectileSystem.h"
#include "game/ai/enemies/ZelPatrolEnemy.h"
#include "game/ai/enemies/ZelRangeEnemy.h"
#include "game/ai/enemies/ZelSentryEnemy.h"

using namespace KestrelEngine;

namespace
{
// The archetype header most builds share; the breach test passes its own header in its place.
constexpr const char* kHeader =
    "GameObject Enemy null 1 0\nBoundingBox 60 130 0 0\nRigidBody 60 130 0 1 0 1 1 0\n";

// Builds enemies from archetype files written into the fixture's temporary resources, so each test
// goes through the archetype loader.
class EnemyKinds : public EnemyTest::EnemyFixture
{
protected:
    EnemyKinds()
    {
        // Components are registered before any archetype is loaded, and frameDelta fixes every
        // update at 0.05 s, which the shot-rhythm test counts in.
        Game().RegisterComponents();
        GameEngine::GetInstance()->frameDelta = 0.05;
    }
    // An enemy built from an archetype with the given record line and tree text, at the origin.
    GameObject* Build(const std::string& record, const std::string& treeFile, const std::string& tree,
                      const std::string& header = kHeader)
    {
        // Both files are rewritten under fixed names on each call, and the tree file name must
        // match the enemy kind named in the record.
        resources.Write("Objects/Zel/" + treeFile, tree);
        resources.Write("Objects/TestEnemy.txt", header + record + "\n");
        GameObject* enemy = LoadArchetypeObject("TestEnemy");
        // Position and scale are set after loading, so every enemy starts at the origin 150 wide;
        // the flash and spark offsets below depend on that.
        Place(enemy).position = Vec3();
        Place(enemy).scale = Vec3(150.0f, 150.0f, 1.0f);
        return enemy;
    }
};
} // namespace

TEST_F(EnemyKinds, APatrolRecordGivesSettingsAndWaypointsAndTheFirstIsCurrent)
{
    // The record reads in order: speed 120, idle time 1.5, sight (300, 0, 0), sight angle 45, a
    // waypoint count of 2, then the two points.
    GameObject* enemy =
        Build("PatrolEnemy 120 1.5 300 0 0 45 2 100 0 0 400 0 0", "PatrolEnemy.txt", "Action Idle");
    const ZelEnemyData& d = *enemy->GetComponent<ZelPatrolEnemy>()->data;
    EXPECT_EQ(d.speed, 120.0f);
    EXPECT_EQ(d.idleTime, 1.5f);
    EXPECT_EQ(d.sight, Vec3(300.0f, 0.0f, 0.0f));
    EXPECT_EQ(d.sightAngle, 45.0f);
    EXPECT_EQ(d.waypoints, (std::vector<Vec3>{Vec3(100, 0, 0), Vec3(400, 0, 0)}));
    EXPECT_EQ(d.currentWaypoint, 0);
}

TEST_F(EnemyKinds, ASentryRecordHasExactlyOnePointAndNoCount)
{
    // A sentry record ends with one point straight after the sight angle, with no count before it,
    // and the negative sight x is kept as read.
    GameObject* enemy = Build("SentryEnemy 80 2 -250 0 0 30 500 100 0", "SentryEnemy.txt", "Action Idle");
    const ZelEnemyData& d = *enemy->GetComponent<ZelSentryEnemy>()->data;
    EXPECT_EQ(d.waypoints, (std::vector<Vec3>{Vec3(500, 100, 0)}));
    EXPECT_LT(d.sight.x, 0.0f);
}

TEST_F(EnemyKinds, ACountBeyondTheFileReadsOnlyTheWaypointsThere)
{
    // The count says a million but only one point follows, so reading stops at the end of the text
    // with a single waypoint.
    GameObject* enemy =
        Build("PatrolEnemy 120 1.5 300 0 0 45 1000000 100 0 0", "PatrolEnemy.txt", "Action Idle");
    EXPECT_EQ(enemy->GetComponent<ZelPatrolEnemy>()->data->waypoints.size(), 1u);
}

TEST_F(EnemyKinds, ABreachOfTheArchetypeRulesIsReportedNamingTheFile)
{
    // This header names the object Guard, gives it a texture, has no bounding box and changes one
    // rigid-body field. Each broken rule must appear in the log along with the archetype's file
    // name.
    CoreTest::LogCapture log;
    Build("PatrolEnemy 120 1.5 300 0 0 45 0", "PatrolEnemy.txt", "Action Idle",
          "GameObject Guard Enemy.png 1 0\nRigidBody 60 130 0 1 0 0 1 0\n");
    const std::string text = log.Text();
    EXPECT_NE(text.find("TestEnemy.txt\": object name \"Guard\""), std::string::npos) << text;
    EXPECT_NE(text.find("texture \"Enemy.png\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Dynamic to dynamic stack behavior\" is off"), std::string::npos) << text;
}

TEST_F(EnemyKinds, TheShotgunFiresAfterSixStepsFirstAndEveryTenStepsAfter)
{
    GameObject* enemy = Build("RangeEnemy 80 1.5 300 0 0 35 0", "RangeEnemy.txt", "Action ShootPlayer");
    auto* range = enemy->GetComponent<ZelRangeEnemy>();
    PutPlayer(Vec3(200.0f, 5000.0f, 0.0f));
    std::vector<int> shotFrames;
    for (int frame = 1; frame <= 60; ++frame)
    {
        // idle is cleared before every update, so finding it set afterwards means that update
        // fired.
        range->data->idle = false;
        enemy->Update();
        if (range->data->idle)
        {
            shotFrames.push_back(frame);
        }
    }
    // Two checks of 0.05 s make one 0.1 s frame step.
    ASSERT_EQ(shotFrames.size(), 3u);
    // The first shot needs six 0.1 s steps, which is twelve updates, and lands on update 13; each
    // later one comes 20 updates after the last.
    EXPECT_EQ(shotFrames[0], 6 * 2 + 1);
    EXPECT_EQ(shotFrames[1] - shotFrames[0], 10 * 2);
    EXPECT_EQ(shotFrames[2] - shotFrames[1], 10 * 2);
    // After three shots the first pool slot is still flying, and the flash sits 50 to the right of
    // the enemy's centre and 20 above it.
    ZelProjectileSystem* gun = enemy->GetComponent<ZelProjectileSystem>();
    EXPECT_TRUE(gun->pool[0]->active);
    EXPECT_FALSE(range->muzzleFlash->hidden);
    EXPECT_FLOAT_EQ(Place(range->muzzleFlash).position.x, 50.0f);
    EXPECT_FLOAT_EQ(Place(range->muzzleFlash).position.y, 20.0f);
}

TEST_F(EnemyKinds, FacingLeftTheShotgunFlashesMirroredToTheLeft)
{
    // A negative sight x makes the enemy face left, so the same flash offset is mirrored to x -50
    // and the sprite is flipped.
    GameObject* enemy = Build("RangeEnemy 80 1.5 -300 0 0 35 0", "RangeEnemy.txt", "Action Idle");
    auto* range = enemy->GetComponent<ZelRangeEnemy>();
    range->PlayAttackEffect();
    EXPECT_FLOAT_EQ(Place(range->muzzleFlash).position.x, -50.0f);
    EXPECT_FLOAT_EQ(Place(range->muzzleFlash).position.y, 20.0f);
    EXPECT_TRUE(range->muzzleFlash->GetComponent<SpriteAnim>()->flipX);
    EXPECT_FALSE(range->muzzleFlash->hidden);
}

TEST_F(EnemyKinds, TheShieldsBlowLandsOnceOnRowOneFrameThree)
{
    GameObject* enemy = Build("PatrolEnemy 100 1.5 300 0 0 30 0", "PatrolEnemy.txt", "Action PushPlayer");
    auto* patrol = enemy->GetComponent<ZelPatrolEnemy>();
    SpawnOn(nullptr);
    // The player stands 50 to the right of the enemy, where the blow reaches.
    PutPlayer(Vec3(50.0f, 0.0f, 0.0f));
    SpritesHandler* sprites = enemy->GetComponent<SpritesHandler>();
    int killedAt = 0;
    for (int frame = 1; frame <= 60; ++frame)
    {
        // The effects are objects of their own.
        EntityManager::GetInstance()->Update();
        // Only the first frame with the player dead is checked. At that moment the enemy must be
        // on row 1, frame 3 of its Attack animation, with the spark shown and flipped at x 50.
        if (killedAt == 0 && player->lifeState == LifeState::Dead)
        {
            killedAt = frame;
            EXPECT_EQ(sprites->currentName, "Attack");
            EXPECT_EQ(sprites->currentAnimation->currentVariant, 1);
            EXPECT_EQ(sprites->currentAnimation->currentFrame, 3);
            EXPECT_FALSE(patrol->hitSpark->hidden);
            EXPECT_FLOAT_EQ(Place(patrol->hitSpark).position.x, 50.0f);
            EXPECT_TRUE(patrol->hitSpark->GetComponent<SpriteAnim>()->flipX);
        }
    }
    EXPECT_GT(killedAt, 0);
    // Over all 60 frames the hit and death sounds play once each, and by the end the spark and the
    // dust are hidden again.
    EXPECT_EQ(Plays("EnemyHit"), 1);
    EXPECT_EQ(Plays("PlayerDeath"), 1);
    EXPECT_TRUE(patrol->hitSpark->hidden) << "the spark hides once played out";
    EXPECT_TRUE(patrol->dust->hidden);
}

TEST_F(EnemyKinds, ARevivedEnemyIsSolidAgain)
{
    // The tree checks for death and then runs the death action, so with dead set the updates end
    // with the enemy inactive and its bounding box off.
    GameObject* enemy = Build("SentryEnemy 80 2 -250 0 0 30 0 0 0", "SentryEnemy.txt",
                              "Composite Sequencer { Condition CheckDeath Action Death }");
    auto* sentry = enemy->GetComponent<ZelSentryEnemy>();
    sentry->data->dead = true;
    // The loop stops as soon as the enemy goes inactive, and at most 60 updates run.
    for (int frame = 0; frame < 60 && enemy->active; ++frame)
    {
        enemy->Update();
    }
    ASSERT_FALSE(enemy->active);
    EXPECT_FALSE(enemy->GetComponent<BoundingBox>()->enabled);
    // Resetting every component, as a revisit does, clears dead, turns the box back on and leaves
    // the body dynamic.
    for (const auto& component : enemy->components)
    {
        component->Reset();
    }
    EXPECT_FALSE(sentry->data->dead);
    EXPECT_TRUE(enemy->GetComponent<BoundingBox>()->enabled);
    EXPECT_FALSE(enemy->GetComponent<RigidBody>()->isStatic);
}
