/*
 * Tests the Gas form in open space. Its rise never falls below 140 and above that loses one
 * percent a second. The arrows accelerate a sideways drift up to 300 either way. Its particle
 * cloud and eyes follow the body. Further tests check how the Gas hands its facing back to the
 * Solid, how a death is reported one update late, and what Deactivate and Reset do to the cloud,
 * the loop sound and the eyes. GasTest reaches the Gas by tapping D after a spawn with no layer.
 */
#include "game/player/ZelPlayerGas.h"
#include "PlayerFormsFixture.h"
#include "engine/physics/Particle.h"
#include "engine/physics/ParticleSystem.h"
#include "platform/VirtualKeys.h"
#include <algorithm>
#include <gtest/gtest.h>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
// Open space: no layer, so nothing stops the rise or the drift.
class GasTest : public PlayerTest::PlayerForms
{
protected:
    void AsGas()
    {
        SpawnOn(nullptr);
        Tap('D');
        ASSERT_EQ(player->formIndex, PlayerForm::Gas);
    }

    // Counts only the pool's active particles, so the size of the pool itself does not matter.
    int FlyingParticles() const
    {
        const auto& pool = Gas().Cloud().particles;
        return static_cast<int>(
            std::count_if(pool.begin(), pool.end(), [](const Particle* p) { return p->active; }));
    }
};

struct RiseCase
{
    float before;
    float after;
};

// Each case sets the vertical velocity and calls FixedUpdate once, outside the frame loop, so only
// the form's own rule acts. Anything up to 140 is raised to 140, and 400 becomes 400 -
// 400*0.01*0.02 = 399.92.
TEST_F(GasTest, TheRiseNeverFallsBelow140AndLoosesOnePercentASecondAbove)
{
    AsGas();
    const RiseCase cases[] = {
        {-300.0f, 140.0f},
        {0.0f, 140.0f},
        {139.9f, 140.0f},
        {140.0f, 140.0f},
        // One fixed step at 50 FPS is 0.02 s.
        {400.0f, 400.0f - 400.0f * 0.01f * 0.02f},
    };
    for (const RiseCase& c : cases)
    {
        Body().velocity.y = c.before;
        player->CurrentForm().FixedUpdate(nullptr);
        EXPECT_FLOAT_EQ(Body().velocity.y, c.after) << "from " << c.before;
    }
}

// With no layer nothing stops it: 50 frames of 0.02 s at 140 a second rise about 140 units. No
// sideways drift starts on its own.
TEST_F(GasTest, ItRisesOnItsOwn)
{
    AsGas();
    const float y = Body().position.y;
    Frames(50);
    EXPECT_NEAR(Body().position.y - y, 50 * 140.0f * 0.02f, 1.0f);
    EXPECT_EQ(Body().velocity.x, 0.0f);
}

struct DriftCase
{
    const char* name;
    bool right;
    bool left;
    int frames;
    double frameTime;
    float speed;
};

// Ten frames of 0.02 s reach 30, so the arrows add 150 a second. Frames of 0.2 s count as only
// 0.05 s, so ten of them reach 10*0.05*150 = 75. Two hundred frames would reach 600, but the speed
// is capped at 300 either way.
TEST_F(GasTest, TheArrowsAccelerateTheDriftUpTo300EitherWay)
{
    const DriftCase cases[] = {
        {"right, 10 frames", true, false, 10, 0.02, 30.0f},
        {"left, 10 frames", false, true, 10, 0.02, -30.0f},
        {"long frames count 0.05 s", true, false, 10, 0.2, 75.0f},
        {"right, held long", true, false, 200, 0.02, 300.0f},
        {"left, held long", false, true, 200, 0.02, -300.0f},
    };
    for (const DriftCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh AsGas, so drift from the case before does not carry over.
        AsGas();
        Key(Vk::Right, c.right);
        Key(Vk::Left, c.left);
        Frames(c.frames, c.frameTime);
        EXPECT_NEAR(Body().velocity.x, c.speed, 1e-3f);
        Key(Vk::Right, false);
        Key(Vk::Left, false);
    }
}

// Nothing slows the drift: the x velocity at release is exactly the same twenty frames later.
TEST_F(GasTest, TheDriftKeepsItsSpeedWhenTheArrowsAreLetGo)
{
    AsGas();
    Key(Vk::Right, true);
    Frames(10);
    Key(Vk::Right, false);
    const float drift = Body().velocity.x;
    Frames(20);
    EXPECT_EQ(Body().velocity.x, drift);
}

// Holding both arrows for three frames leaves the 50 already set but turns the Gas to face left.
// Tapping A then gives that facing to the player as the Solid.
TEST_F(GasTest, BothArrowsCancelAndLeaveItFacingLeft)
{
    AsGas();
    Body().velocity.x = 50.0f;
    Key(Vk::Right, true);
    Key(Vk::Left, true);
    Frames(3);
    EXPECT_NEAR(Body().velocity.x, 50.0f, 1e-4f);
    EXPECT_TRUE(Gas().facingLeft);
    Key(Vk::Right, false);
    Key(Vk::Left, false);
    Tap('A');
    EXPECT_TRUE(player->facingLeft);
}

// S first makes the Liquid, so the lift is checked on a change from a form other than the Solid.
// The change alone, with no frame run, moves y from 100 to 105 and zeroes the x velocity of 80.
TEST_F(GasTest, AChangeToGasLiftsTheBodyFiveAndStopsItsSideways)
{
    SpawnOn(nullptr);
    Tap('S');
    Body().position = Vec3(200.0f, 100.0f, 0.0f);
    Body().velocity = Vec3(80.0f, 0.0f, 0.0f);
    player->ChangeState(PlayerForm::Gas, false, nullptr);
    EXPECT_EQ(Body().position, Vec3(200.0f, 105.0f, 0.0f));
    EXPECT_EQ(Body().velocity.x, 0.0f);
}

// Update is called directly after five frames to read the positions the player sets before the
// entity manager moves anything. The final EntityManager Update completes that frame.
TEST_F(GasTest, TheCloudAndTheEyesFollowTheBodyWithTheMoveLoop)
{
    AsGas();
    Frames(5);
    // Between the player's update and the entities' the cloud and the eyes stand where the body does.
    player->Update(nullptr);
    EXPECT_EQ(Gas().Cloud().emitterPosition, Body().position);
    EXPECT_EQ(Place(Gas().eyes).position, Body().position);
    EXPECT_TRUE(Gas().eyes->active);
    EXPECT_TRUE(Playing("GasMove"));
    // Four particles a frame, from the frame of the change on.
    EXPECT_EQ(FlyingParticles(), 4 * 6);
    KestrelEngine::EntityManager::GetInstance()->Update();
}

// Falling in open space, the Solid turns left at once. The Gas takes that facing, and after three
// frames without steering a tap of A gives it back to the Solid.
TEST_F(GasTest, ACloudThatWasNotSteeredGivesBackTheFacingItWasGiven)
{
    SpawnOn(nullptr);
    // Falling, the Solid turns at once.
    Key(Vk::Left, true);
    Frame();
    Key(Vk::Left, false);
    Frame();
    ASSERT_TRUE(Solid().facingLeft);
    Tap('D');
    ASSERT_EQ(player->formIndex, PlayerForm::Gas);
    EXPECT_TRUE(Gas().facingLeft);
    Frames(3);
    Tap('A');
    ASSERT_EQ(player->formIndex, PlayerForm::Solid);
    EXPECT_TRUE(Solid().facingLeft);
}

// Kill alone does not set deathPending. The next frame sets it, with the death effect active at
// the body's position.
TEST_F(GasTest, DyingAsGasReportsTheDeathAtTheNextUpdate)
{
    AsGas();
    // The death effect first plays its one showing from the build out.
    Frames(100);
    player->Kill();
    EXPECT_FALSE(player->deathPending);
    Frame();
    EXPECT_TRUE(player->deathPending);
    EXPECT_TRUE(player->deathEffect->active);
    EXPECT_EQ(Place(player->deathEffect).position, Body().position);
}

// Both ways out stop GasMove and deactivate the eyes and the body. Only the Deactivate pass also
// checks that the cloud is emptied and disabled.
TEST_F(GasTest, LeavingOrChangingStopsTheLoopAndHidesTheEyes)
{
    for (const bool leave : {false, true})
    {
        SCOPED_TRACE(leave ? "left the level" : "changed form");
        AsGas();
        Frames(3);
        ASSERT_TRUE(Playing("GasMove"));
        if (leave)
        {
            player->CurrentForm().Deactivate();
            EXPECT_EQ(FlyingParticles(), 0);
            EXPECT_FALSE(Gas().Cloud().enabled);
        }
        else
        {
            Tap('A');
        }
        EXPECT_FALSE(Playing("GasMove"));
        EXPECT_FALSE(Gas().eyes->active);
        EXPECT_FALSE(Gas().body->active);
    }
}

// After Deactivate, the body is moved and given a depth offset. Reset enables the cloud again at
// the body's position, and every particle's DepthKey becomes the body's z plus that offset: 2 +
// 0.5 = 2.5.
TEST_F(GasTest, ResetPutsTheCloudAtTheBodyAndSortsItsParticlesWithIt)
{
    AsGas();
    player->CurrentForm().Deactivate();
    Body().position = Vec3(30.0f, 40.0f, 2.0f);
    Gas().body->depthOffset = 0.5f;
    player->CurrentForm().Reset();
    EXPECT_TRUE(Gas().Cloud().enabled);
    EXPECT_EQ(Gas().Cloud().emitterPosition, Body().position);
    for (const Particle* particle : Gas().Cloud().particles)
    {
        EXPECT_FLOAT_EQ(particle->DepthKey(), 2.5f);
    }
}
} // namespace
