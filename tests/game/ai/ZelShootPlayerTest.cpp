// The shotgun's shot: where it leaves the barrel, where it flies, how far it reaches, and when the enemy
// holds its fire.
#include "game/ai/actions/ZelShootPlayer.h"
#include "EnemyFixture.h"
#include "engine/core/ArchetypeLoader.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "game/ai/ZelEnemyAttachment.h"
#include "game/ai/ZelProjectile.h"
#include "game/ai/ZelProjectileInfo.h"
#include "game/ai/ZelProjectileSystem.h"
#include "game/ai/enemies/ZelRangeEnemy.h"
#include <functional>
#include <string>

using namespace KestrelEngine;

namespace
{
// An enemy archetype with a RangeEnemy record; its behaviour tree, written in the constructor,
// only shoots.
constexpr const char* kShooter = "GameObject Enemy null 1 0\nBoundingBox 60 130 0 0\n"
                                 "RigidBody 60 130 0 1 0 1 1 0\nRangeEnemy 80 1.5 300 0 0 35 0\n";
// Reaching this many updates means no shot was fired.
constexpr int kUpdateLimit = 60;

class Shooting : public EnemyTest::EnemyFixture
{
protected:
    Shooting()
    {
        Game().RegisterComponents();
        GameEngine::GetInstance()->frameDelta = 0.05;
        resources.Write("Objects/Zel/RangeEnemy.txt", "Action ShootPlayer");
        resources.Write("Objects/TestShooter.txt", kShooter);
        enemy = LoadArchetypeObject("TestShooter");
        Place(enemy).position = Vec3(100.0f, 50.0f, 0.0f);
        Place(enemy).scale = Vec3(150.0f, 150.0f, 1.0f);
        range = enemy->GetComponent<ZelRangeEnemy>();
        gun = enemy->GetComponent<ZelProjectileSystem>();
    }
    // haltPhysics is global; clearing it here keeps a hold case that fails midway from halting
    // later tests.
    ~Shooting() override { haltPhysics = false; }

    // Updates the enemy until it fires (the shot sets its rest flag) or the limit; the updates run.
    int UpdatesUntilShot()
    {
        int updates = 0;
        // idle is cleared first so only a shot during these updates can set it; the result equals
        // kUpdateLimit when none came.
        range->data->idle = false;
        while (!range->data->idle && updates < kUpdateLimit)
        {
            enemy->Update();
            ++updates;
        }
        return updates;
    }
    // The first active shot in the pool; the tests free every slot beforehand, so this is the shot
    // just fired.
    ZelProjectile* ShotInFlight() const
    {
        for (ZelProjectile* shot : gun->pool)
        {
            if (shot->active)
            {
                return shot;
            }
        }
        return nullptr;
    }
    bool Mirrored() const { return enemy->GetComponent<SpritesHandler>()->currentAnimation->flipX; }

    GameObject* enemy = nullptr;
    ZelRangeEnemy* range = nullptr;
    ZelProjectileSystem* gun = nullptr;
};
} // namespace

TEST_F(Shooting, TheShotLeavesAQuarterOfTheWidthToThePlayersSideAndFliesAtIt)
{
    struct Case
    {
        const char* name;
        float scaleX;
        Vec3 player;
        Vec3 muzzle;
        bool left;
    };
    // The enemy stands at (100, 50); the muzzle is 15 above its centre.
    const Case cases[] = {
        {"right and above", 150.0f, Vec3(400.0f, 250.0f, 0.0f), Vec3(137.5f, 65.0f, 0.0f), false},
        {"left and below", 150.0f, Vec3(-200.0f, -50.0f, 0.0f), Vec3(62.5f, 65.0f, 0.0f), true},
        {"right, a wider enemy", 200.0f, Vec3(300.0f, 65.0f, 0.0f), Vec3(150.0f, 65.0f, 0.0f), false},
        {"left, a wider enemy", 200.0f, Vec3(-100.0f, 50.0f, 0.0f), Vec3(50.0f, 65.0f, 0.0f), true},
    };
    // Muzzle x is the centre plus or minus a quarter of the width, toward the player: 100 + 150 /
    // 4 = 137.5 to the right, and 100 − 200 / 4 = 50 on the left of the wider enemy. Muzzle y is
    // 50 + 15 = 65 in every case.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every slot is freed so each case starts with an empty pool.
        for (ZelProjectile* shot : gun->pool)
        {
            shot->active = false;
        }
        Place(enemy).scale.x = c.scaleX;
        PutPlayer(c.player);
        const int shootsBefore = Plays("EnemyShoot");
        ASSERT_LT(UpdatesUntilShot(), kUpdateLimit);
        EXPECT_EQ(Mirrored(), c.left) << "it faces the player";
        EXPECT_EQ(Place(enemy).velocity, Vec3()) << "and stands to shoot";
        ZelProjectile* shot = ShotInFlight();
        ASSERT_NE(shot, nullptr);
        const Vec3 from = Place(shot).position;
        EXPECT_FLOAT_EQ(from.x, c.muzzle.x);
        EXPECT_FLOAT_EQ(from.y, c.muzzle.y);
        EXPECT_FLOAT_EQ(from.z, c.muzzle.z);
        // The expected velocity is the unit direction from muzzle to player times the gun's speed;
        // in the third case the player is level with the muzzle, so y is 0.
        const Vec3 aim = (c.player - c.muzzle).Normalized() * gun->info->speed;
        const Vec3 velocity = Place(shot).velocity;
        EXPECT_NEAR(velocity.x, aim.x, 1e-3f);
        EXPECT_NEAR(velocity.y, aim.y, 1e-3f);
        EXPECT_NEAR(velocity.z, 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(shot->range, 400.0f);
        // The range origin points at the enemy's own position, so the 400 range is measured from
        // wherever the enemy moves.
        EXPECT_EQ(shot->rangeOrigin, &Place(enemy).position) << "measured from the enemy, wherever it goes";
        EXPECT_EQ(Plays("EnemyShoot"), shootsBefore + 1);
        EXPECT_FALSE(range->muzzleFlash->hidden);
    }
}

TEST_F(Shooting, TheEnemyHoldsItsFireWhile)
{
    struct Case
    {
        const char* name;
        std::function<void()> hold;
        std::function<void()> release;
    };
    // Each case pairs a condition that blocks firing with a way to lift it.
    const Case cases[] = {
        {"the player is dead", [this] { player->lifeState = LifeState::Dead; },
         [this] { player->lifeState = LifeState::Alive; }},
        {"physics is halted", [] { haltPhysics = true; }, [] { haltPhysics = false; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (ZelProjectile* shot : gun->pool)
        {
            shot->active = false;
        }
        // The player is to the left, so the held enemy must still face left.
        PutPlayer(Vec3(-200.0f, 50.0f, 0.0f));
        const int shootsBefore = Plays("EnemyShoot");
        c.hold();
        // All 60 updates run with no shot, no sound and no change away from the Attack animation.
        EXPECT_EQ(UpdatesUntilShot(), kUpdateLimit);
        EXPECT_EQ(ShotInFlight(), nullptr);
        EXPECT_EQ(Plays("EnemyShoot"), shootsBefore);
        EXPECT_EQ(enemy->GetComponent<SpritesHandler>()->currentName, "Attack") << "it keeps its aim";
        EXPECT_TRUE(Mirrored());
        // Once the condition is lifted, a shot comes within the limit and the shot sound plays
        // exactly once.
        c.release();
        EXPECT_LT(UpdatesUntilShot(), kUpdateLimit);
        EXPECT_NE(ShotInFlight(), nullptr);
        EXPECT_EQ(Plays("EnemyShoot"), shootsBefore + 1);
    }
}
