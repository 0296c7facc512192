// Shots of the range enemy: range from the live shooter, what stops them (map, solid objects, the
// player's forms) and what they pass, and shots left behind by a level change.
#include "game/ai/ZelProjectile.h"
#include "EnemyFixture.h"
#include "engine/physics/BoundingBox.h"
#include "game/ai/ZelProjectileSystem.h"
#include "game/map/ZelMap.h"

using namespace KestrelEngine;

namespace
{
// A shooter at the origin with a pool of five shots at speed 150 and size 14, as the first tests
// show.
class Shots : public EnemyTest::EnemyFixture
{
protected:
    Shots()
    {
        shooter = MakeEnemyObject(Vec3(), Vec3(150.0f, 150.0f, 1.0f));
        gun = shooter->AddComponent<ZelProjectileSystem>(5, 150.0f, 14.0f, 0, "");
        // The player stands far above so no shot reaches it, and no map layer is current, so map
        // contact happens only where a test sets a layer.
        PutPlayer(Vec3(0.0f, 5000.0f, 0.0f));
        Game().currentLayer = nullptr;
    }
    // One shot fired from the point to the right, standing still there.
    ZelProjectile* FireAt(const Vec3& at)
    {
        // Aiming 10 units to the right gives a right-facing shot. Its velocity is then zeroed so
        // it stays on the point and only overlap decides what stops it; the result is null when
        // every slot is in flight.
        ZelProjectile* shot = gun->Fire(at, at + Vec3(10.0f, 0.0f, 0.0f), Place(shooter).position, true);
        if (shot != nullptr)
        {
            Place(shot).velocity = Vec3();
        }
        return shot;
    }
    // A 60 x 60 body of the current level at the point.
    RigidBody* LevelBody(const Vec3& at, const char* name)
    {
        GameObject* object = MakeEnemyObject(at, Vec3(60.0f, 60.0f, 1.0f));
        object->objectName = name;
        auto* body = object->AddComponent<RigidBody>(object);
        // Gravity is off so the body stays where it is placed; one Update runs before the body is
        // filed among the current level's bodies.
        body->gravityOn = false;
        body->Update();
        Game().levelBodies[Game().level].push_back(body);
        return body;
    }

    GameObject* shooter = nullptr;
    ZelProjectileSystem* gun = nullptr;
};
} // namespace

TEST_F(Shots, AShotFliesAtSpeedTowardsItsTarget)
{
    // A target 100 straight above gives velocity (0, 150): the unit direction scaled to the gun's
    // speed.
    ZelProjectile* shot = gun->Fire(Vec3(0, 0, 0), Vec3(0, 100, 0), Place(shooter).position, true);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->active);
    EXPECT_EQ(Place(shot).velocity, Vec3(0.0f, 150.0f, 0.0f));
    EXPECT_EQ(Place(shot).scale, Vec3(14.0f, 14.0f, 0.0f));
    EXPECT_FALSE(shot->body->gravityOn);
}

TEST_F(Shots, AZeroAimFiresAlongTheFacing)
{
    // Target and origin coincide, so there is no direction, and with facing false the shot flies
    // left at full speed.
    ZelProjectile* shot = gun->Fire(Vec3(5, 5, 0), Vec3(5, 5, 0), Place(shooter).position, false);
    EXPECT_EQ(Place(shot).velocity, Vec3(-150.0f, 0.0f, 0.0f));
}

TEST_F(Shots, WithEveryShotInFlightNothingIsFired)
{
    // Five shots fill the pool, so the sixth finds no free slot.
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_NE(FireAt(Vec3(0, 0, 0)), nullptr);
    }
    EXPECT_EQ(FireAt(Vec3(0, 0, 0)), nullptr);
}

TEST_F(Shots, TheRangeIsMeasuredFromWhereTheShooterIsNow)
{
    // The range is 400, measured from where the shooter is now. At 399.9 the shot lives; once the
    // shooter moves 0.1 left the distance is exactly 400, which ends it.
    ZelProjectile* shot = FireAt(Vec3(399.9f, 0.0f, 0.0f));
    shot->Update();
    EXPECT_TRUE(shot->active) << "399.9 from the shooter";
    Place(shooter).position.x = -0.1f;
    shot->Update();
    EXPECT_FALSE(shot->active) << "400 from the shooter, which walked away";
}

TEST_F(Shots, AMapContactStopsItAndWithoutALayerThereIsNone)
{
    ZelMap* map = KestrelEngine::Factory::GetInstance()->Create<ZelMap>();
    map->cellWidth = 100.0f;
    map->cellHeight = 100.0f;
    CsvTileGrid grid;
    grid.rows = 3;
    grid.cols = 3;
    // Only the middle cell of the 3 x 3 grid holds a tile.
    grid.cells = {{"0", "0", "0"}, {"0", "1_0_0", "0"}, {"0", "0", "0"}};
    map->LoadGrid(grid);
    map->solid[1][1] = 1; // the tile dictionaries are not loaded here
    // The solid cell spans x 50..150 and y -150..-50; this shot dips 2 units into its top.
    ZelProjectile* grazing = FireAt(Vec3(100.0f, -45.0f, 0.0f));
    // The clear shot flies at y 100, far from the solid cell.
    ZelProjectile* clear = FireAt(Vec3(100.0f, 100.0f, 0.0f));
    grazing->Update();
    EXPECT_TRUE(grazing->active) << "no current layer, no contact";
    Game().currentLayer = map;
    grazing->Update();
    clear->Update();
    EXPECT_FALSE(grazing->active);
    EXPECT_TRUE(clear->active);
}

TEST_F(Shots, ItStopsOnSolidObjectsAndPassesEnemiesAndWhatNothingStandsOn)
{
    RigidBody* enemyBody = LevelBody(Vec3(300, 0, 0), "Enemy");
    RigidBody* ghost = LevelBody(Vec3(600, 0, 0), "Lantern");
    ghost->stackResponse = false;
    RigidBody* openDoor = LevelBody(Vec3(900, 0, 0), "Door");
    openDoor->box->enabled = false;
    RigidBody* putOut = LevelBody(Vec3(1200, 0, 0), "Crate");
    putOut->owner->active = false;
    RigidBody* crate = LevelBody(Vec3(1500, 0, 0), "Crate");
    // The four bodies passed are one named Enemy, one without stack response, one with its box off
    // and one whose owner is inactive. Each lets a shot through, while an ordinary crate stops it.
    for (const RigidBody* passed : {enemyBody, ghost, openDoor, putOut})
    {
        ZelProjectile* shot = FireAt(Place(passed->owner).position);
        // These bodies lie 300 to 1500 from the shooter, past the 400 range, so the range check is
        // switched off by clearing its origin.
        shot->rangeOrigin = nullptr;
        shot->Update();
        EXPECT_TRUE(shot->active) << passed->owner->objectName;
        // Deactivating returns the slot to the five-shot pool.
        shot->Deactivate();
    }
    ZelProjectile* shot = FireAt(Place(crate->owner).position);
    shot->rangeOrigin = nullptr;
    shot->Update();
    EXPECT_FALSE(shot->active);
}

namespace
{
// One player form, whether a shot at it is stopped, and whether that shot kills the player.
struct FormCase
{
    int form;
    bool stops;
    bool kills;
};
class ShotAtForm : public Shots, public ::testing::WithParamInterface<FormCase>
{
};
} // namespace

TEST_P(ShotAtForm, SolidDiesLiquidStopsItGasLetsItPass)
{
    BeForm(GetParam().form);
    // The player's active body is switched to that form's object and placed on the shot's point at
    // x 100, so the shot is tested against that form's rigid body.
    player->body = player->forms[GetParam().form].GetObject();
    player->bodyRigidBody = player->body->GetComponent<RigidBody>();
    player->body->active = true;
    PutPlayer(Vec3(100.0f, 0.0f, 0.0f));
    player->bodyRigidBody->gravityOn = false;
    player->bodyRigidBody->Update();
    ZelProjectile* shot = FireAt(Vec3(100.0f, 0.0f, 0.0f));
    shot->Update();
    EXPECT_EQ(!shot->active, GetParam().stops);
    EXPECT_EQ(player->lifeState == LifeState::Dead, GetParam().kills);
}

INSTANTIATE_TEST_SUITE_P(Forms, ShotAtForm,
                         ::testing::Values(FormCase{PlayerForm::Solid, true, true},
                                           FormCase{PlayerForm::Liquid, true, false},
                                           FormCase{PlayerForm::Gas, false, false}));

TEST_F(Shots, AShotLeftInFlightByALevelChangeGoesIdle)
{
    // A shot that survives an update on one level goes idle on its first update after the level
    // number changes.
    ZelProjectile* shot = FireAt(Vec3(0.0f, 0.0f, 0.0f));
    shot->Update();
    ASSERT_TRUE(shot->active);
    ++Game().level;
    shot->Update();
    EXPECT_FALSE(shot->active);
}

TEST_F(Shots, WhilePhysicsIsHaltedAShotStandsStillButStillHits)
{
    LevelBody(Vec3(100, 0, 0), "Crate");
    ZelProjectile* shot = gun->Fire(Vec3(0, 0, 0), Vec3(100, 0, 0), Place(shooter).position, true);
    // With haltPhysics set, the shot aimed at the crate at x 100 does not move from the origin,
    // but moving it onto the crate still ends it. The flag is global, so it is cleared at the end.
    haltPhysics = true;
    shot->Update();
    EXPECT_EQ(Place(shot).position, Vec3(0, 0, 0));
    EXPECT_TRUE(shot->active);
    Place(shot).position = Vec3(100, 0, 0);
    shot->Update();
    EXPECT_FALSE(shot->active);
    haltPhysics = false;
}
