/*
 * Checks the ParticleSystem component as gameplay code uses it: a system is added to a fresh owner
 * object, driven through `Update` and `Emit`, and its pool of `Particle` objects is inspected
 * directly. The tests cover a pool that starts inactive, burst and continuous emission, the
 * duration cut-off, random draws within their bounds, where each emitter shape places and aims
 * particles, and construction counts that are refused with one logged error. `SetUp` fixes a 1280
 * x 720 window and 60 FPS, and each case sets its own frame delta and random seed where the
 * numbers depend on them.
 */
#include "engine/physics/ParticleSystem.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Particle.h"
#include "engine/physics/ParticleInfo.h"
#include "engine/physics/RigidBody.h"
#include "platform/Random.h"
#include "support/TempResources.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <vector>

using namespace KestrelEngine;

namespace
{
class ParticleSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A 1280 x 720 window, so the edge shapes spawn at x in 0..1280 and at y of 725 or -5,
        // half the test's particle size of 10 beyond 0..720.
        InitTransformStatics(1280, 720);
        // The default step is one 60 FPS frame. Cases that trace timing set their own delta, and
        // the traces show that any delta above 0.05 s counts as 0.05.
        GameEngine::GetInstance()->frameDelta = 1.0 / 60.0;
    }

    // A system on an owner object, as gameplay code adds one.
    ParticleSystem* MakeSystem(int pool, float interval, int shape, float duration, bool burst)
    {
        // The owner comes from the factory, so it, its system and the system's pool are all held
        // by the entity manager.
        GameObject* owner = Factory::GetInstance()->Create<GameObject>();
        // The arguments are the pool size, the interval, the shape, the texture, the duration and
        // the burst flag. An empty texture gives the default image, whose name `White_Circle.png`
        // the error test finds in the log.
        return owner->AddComponent<ParticleSystem>(pool, interval, shape, "", duration, burst);
    }

    static int ActiveCount(const ParticleSystem& system)
    {
        // A particle counts as active only when its `active` flag is set. An inactive pool entry
        // is still in `particles`.
        return static_cast<int>(std::count_if(system.particles.begin(), system.particles.end(),
                                              [](Particle* p) { return p->active; }));
    }

    TestSupport::TempResources resources; // the engine reads its configuration from here
    // Destroys the engine singletons after each test, so entities and settings from one test never
    // reach the next.
    CoreTest::SingletonSweep sweep;
};
} // namespace

TEST_F(ParticleSystemTest, PoolIsMadeInactiveAndSortsWithTheEmitter)
{
    ParticleSystem* system = MakeSystem(5, 0.1f, 0, -1.0f, false);
    ASSERT_EQ(system->particles.size(), 5u);
    EXPECT_EQ(ActiveCount(*system), 0);
    // The emitter depth is changed only after the pool exists. Every particle's `DepthKey` still
    // reads 3.5, so the key follows the live emitter position.
    system->emitterPosition.z = 3.5f;
    for (Particle* particle : system->particles)
    {
        EXPECT_EQ(particle->DepthKey(), 3.5f);
    }
    // Owner plus its pool, all owned by the entity manager.
    EXPECT_EQ(EntityManager::GetInstance()->Entities().size(), 6u);
}

// In burst mode the interval, truncated to an int, is how many particles each update emits, and
// emission stops at the pool size.
TEST_F(ParticleSystemTest, BurstEmitsItsCountEachUpdateUntilThePoolIsExhausted)
{
    struct Case
    {
        int pool;
        float interval; // the burst size, truncated
        std::vector<int> activeAfterEachUpdate;
    };
    // For example, a burst of 4.9 truncates to 4 and gives 4, then 8, then only the 2 left in a
    // pool of 10. A pool of 3 with a burst of 5 fills on the first update.
    const Case cases[] = {
        {10, 4.0f, {4, 8, 10, 10}},
        {10, 4.9f, {4, 8, 10}},
        {3, 5.0f, {3, 3}},
        {10, 0.5f, {0, 0}}, // truncates to 0: emits nothing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pool " << c.pool << " burst " << c.interval);
        ParticleSystem* system = MakeSystem(c.pool, c.interval, 0, -1.0f, true);
        for (int expected : c.activeAfterEachUpdate)
        {
            system->Update();
            EXPECT_EQ(ActiveCount(*system), expected);
        }
    }
}

TEST_F(ParticleSystemTest, ExhaustedBurstRefillsOnlyTheParticlesThatDied)
{
    // A burst of 4 in a pool of 10 fills it in three updates: 4, 8, 10.
    ParticleSystem* system = MakeSystem(10, 4.0f, 0, -1.0f, true);
    for (int i = 0; i < 3; ++i)
    {
        system->Update();
    }
    ASSERT_EQ(ActiveCount(*system), 10);
    // Killing two particles by hand stands in for particles whose lifetime ran out.
    system->particles[2]->active = false;
    system->particles[7]->active = false;
    const float before = system->particles[0]->remaining;
    system->Update();
    EXPECT_EQ(ActiveCount(*system), 10);
    // Particle 0 keeps its lifetime, so the burst of 4 only reused the two dead slots and never
    // restarted a live particle.
    EXPECT_EQ(system->particles[0]->remaining, before) << "a live particle was respawned";
}

// When burst is false, a particle is emitted once the elapsed time reaches the interval. The timer
// then restarts from 0, and at most one particle comes out per update.
TEST_F(ParticleSystemTest, ContinuousModeEmitsAtMostOnePerUpdate)
{
    struct Case
    {
        float interval;
        double frameDelta;
        std::vector<int> activeAfterEachUpdate;
    };
    // Trace for the first case: 0.05 s, then 0.1 s reaches the interval and emits, so the counts
    // are 0, 1, 1, 2. An interval of 0.01 is passed five times in one capped frame but still
    // yields one particle.
    const Case cases[] = {
        {0.1f, 0.05, {0, 1, 1, 2}},  // emits on reaching the interval, then counts from 0
        {0.1f, 5.0, {0, 1, 1, 2}},   // a long frame counts as 0.05
        {0.01f, 1.0, {1, 2, 3}},     // five intervals in one frame still give one particle
        {0.0f, 0.016, {1, 2, 3, 3}}, // every update, until the pool of 3 is used up
        // 0.1 s reached at 0.08: the 0.02 past it is dropped, so the next one needs two more updates too
        {0.08f, 0.05, {0, 1, 1, 2, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << " at " << c.frameDelta);
        GameEngine::GetInstance()->frameDelta = c.frameDelta;
        ParticleSystem* system = MakeSystem(3, c.interval, 0, -1.0f, false);
        for (int expected : c.activeAfterEachUpdate)
        {
            system->Update();
            EXPECT_EQ(ActiveCount(*system), expected);
        }
        // Continuous mode marks itself with a burst count of -1.
        EXPECT_EQ(system->burstCount, -1);
    }
}

TEST_F(ParticleSystemTest, DurationDisablesTheSystemAndCountsAgainWhenReenabled)
{
    // A delta of 0.5 is capped, so each update ages the system by 0.05 s.
    GameEngine::GetInstance()->frameDelta = 0.5; // counts as 0.05
    // The duration is 0.5 s, with a burst of one particle per update from a pool of 100.
    ParticleSystem* system = MakeSystem(100, 1.0f, 0, 0.5f, true);
    int updates = 0;
    while (system->enabled && updates < 100)
    {
        system->Update();
        ++updates;
    }
    // 10 updates of 0.05 s reach the 0.5 s duration, and the system turns itself off.
    EXPECT_EQ(updates, 10);
    // Turning off resets the elapsed time to 0, so a re-enabled system counts its full duration
    // again.
    EXPECT_EQ(system->elapsed, 0.0f);
    // 10 updates emitted one particle each. Disabling the system does not deactivate them.
    EXPECT_EQ(ActiveCount(*system), 10) << "particles in flight are left alone";

    system->enabled = true;
    system->Update();
    EXPECT_TRUE(system->enabled);
    // After being re-enabled, one capped update gives 0.05 s, counted from zero.
    EXPECT_FLOAT_EQ(system->elapsed, 0.05f);

    // A duration of 0 never disables the system, even after 200 updates, or 10 s of capped time.
    ParticleSystem* endless = MakeSystem(1, 1.0f, 0, 0.0f, true);
    for (int i = 0; i < 200; ++i)
    {
        endless->Update();
    }
    EXPECT_TRUE(endless->enabled);
}

TEST_F(ParticleSystemTest, RandomisedValuesStayWithinTheirBoundsAndReachTheParticle)
{
    // A fixed seed makes the 2000 draws the same on every run.
    Platform::SeedRandom(20240611u);
    ParticleSystem* system = MakeSystem(1, 1.0f, 0, -1.0f, true);
    ParticleInfo* info = system->info;
    info->speedMin = 40.0f, info->speedMax = 80.0f;
    info->sizeMin = 0.1f, info->sizeMax = 0.3f;
    // When min equals max, the draw always returns that one value, so every lifetime is exactly
    // 2.5.
    info->lifetimeMin = 2.5f, info->lifetimeMax = 2.5f; // an empty range gives its one value
    Particle* particle = system->particles[0];
    std::set<float> speeds;
    for (int i = 0; i < 2000; ++i)
    {
        // `Emit` draws into the shared `info`, then copies the speed, size and lifetime into the
        // particle. The velocity's length equals the speed drawn.
        system->Emit(particle);
        ASSERT_GE(info->speed, 40.0f);
        ASSERT_LE(info->speed, 80.0f);
        ASSERT_GE(info->size, 0.1f);
        ASSERT_LE(info->size, 0.3f);
        ASSERT_EQ(info->lifetime, 2.5f);
        ASSERT_EQ(particle->speed, info->speed);
        ASSERT_EQ(particle->size, info->size);
        ASSERT_EQ(particle->remaining, 2.5f);
        ASSERT_NEAR(particle->GetComponent<Transform>()->velocity.Length(), info->speed, 1e-3f);
        speeds.insert(info->speed);
    }
    // The spread checks are that more than 500 distinct speeds appear and that the extremes come
    // within 2 of each bound, so draws cover the range rather than clustering.
    EXPECT_GT(speeds.size(), 500u) << "the draws barely vary";
    EXPECT_LT(*speeds.begin(), 42.0f);
    EXPECT_GT(*speeds.rbegin(), 78.0f);
}

// Reseeding with the same value before each run must give identical speed sequences.
TEST_F(ParticleSystemTest, UnrandomisedValuesStayAndTheSameSeedRepeatsTheDraws)
{
    ParticleSystem* system = MakeSystem(1, 1.0f, 0, -1.0f, true);
    system->info->speedMin = 0.0f, system->info->speedMax = 100.0f;
    std::vector<float> first, second;
    for (std::vector<float>* run : {&first, &second})
    {
        Platform::SeedRandom(7u);
        for (int i = 0; i < 20; ++i)
        {
            system->Emit(system->particles[0]);
            run->push_back(system->info->speed);
        }
    }
    EXPECT_EQ(first, second);
    // Size and lifetime, whose ranges this test leaves alone, keep the values 5 and 1 they had
    // after construction.
    EXPECT_EQ(system->info->size, 5.0f);
    EXPECT_EQ(system->info->lifetime, 1.0f);
}

// Each shape is traced by the expectations below. Shape 0 starts at the emitter. Shapes 1 and 2
// start on the top or bottom window edge and move straight out along y. Shapes 3 and 4 start at
// the emitter, aim upward and fall under gravity. Shape 4 also sways.
TEST_F(ParticleSystemTest, EachShapePlacesAndAimsItsParticles)
{
    struct Case
    {
        int shape;
        bool fromEmitter; // else from the window's top (+1) or bottom (-1) edge
        int edge;
        bool gravity;
        bool sways;
    };
    const Case cases[] = {
        {0, true, 0, false, false}, {1, false, 1, false, false}, {2, false, -1, false, false},
        {3, true, 0, true, false},  {4, true, 0, true, true},
    };
    Platform::SeedRandom(99u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape);
        ParticleSystem* system = MakeSystem(1, 1.0f, c.shape, -1.0f, true);
        system->emitterPosition = Vec3(300.0f, 200.0f, 1.0f);
        system->info->size = 10.0f;
        system->info->maxXOffset = 12.0f;
        for (int i = 0; i < 50; ++i)
        {
            Particle* particle = system->particles[0];
            system->Emit(particle);
            const Transform* transform = particle->GetComponent<Transform>();
            // Dividing the velocity by 100 gives a unit vector, since the speed after construction
            // is 100.
            const Vec3 direction = transform->velocity / 100.0f;
            ASSERT_TRUE(particle->active);
            ASSERT_NEAR(direction.Length(), 1.0f, 1e-4f);
            if (c.fromEmitter)
            {
                ASSERT_EQ(transform->position, system->emitterPosition);
            }
            else
            {
                ASSERT_GE(transform->position.x, 0.0f);
                ASSERT_LE(transform->position.x, 1280.0f);
                // The top edge sits at 720 + 5 and the bottom edge at -5, offset by half the size
                // of 10.
                ASSERT_EQ(transform->position.y, c.edge > 0 ? 725.0f : -5.0f);
                ASSERT_EQ(direction, Vec3(0.0f, static_cast<float>(c.edge), 0.0f));
            }
            // The gravity shapes never aim downward. The y component of the launch direction is at
            // least 0.
            if (c.shape >= 3)
            {
                ASSERT_GE(direction.y, 0.0f);
            }
            const RigidBody* body = particle->GetComponent<RigidBody>();
            ASSERT_EQ(body->gravityOn, c.gravity);
            // Swaying particles keep a pointer to the emitter's live x rather than a copy, so a
            // moving emitter moves their sway centre.
            ASSERT_EQ(particle->oscillationOrigin, c.sways ? &system->emitterPosition.x : nullptr);
            ASSERT_EQ(particle->maxXOffset, c.sways ? 12.0f : 0.0f);
            ASSERT_EQ(body->width, 10.0f);
            ASSERT_EQ(body->height, 10.0f);
        }
    }
    // Shape 5 matches no case, so `Update` leaves the only particle inactive.
    ParticleSystem* unknown = MakeSystem(1, 1.0f, 5, -1.0f, true);
    unknown->Update();
    EXPECT_FALSE(unknown->particles[0]->active);
}

// A pool size out of range gives an empty pool and a `poolSize` of 0. A burst interval that is
// NaN, huge or negative gives a burst count of 0. Each is logged once, naming the count and the
// texture. The `Update` call after construction must add no second line.
TEST_F(ParticleSystemTest, CorruptCountsAreRefusedWithOneError)
{
    struct Case
    {
        int pool;
        float interval;
        bool burst;
        std::size_t particles;
        int burstCount;
        std::string word; // empty: nothing logged
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {4, 2.0f, true, 4, 2, ""},
        {-5, 2.0f, true, 0, 2, "pool size -5"},
        {2000000000, 2.0f, true, 0, 2, "pool size 2000000000"},
        {4, nan, true, 4, 0, "burst count"},
        {4, 1e12f, true, 4, 0, "burst count"},
        {4, -1.5f, true, 4, 0, "burst count"},
        {4, nan, false, 4, -1, ""}, // continuous: the interval is only compared
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pool " << c.pool << " interval " << c.interval);
        // The capture is scoped to one case, so each case counts only its own log lines.
        CoreTest::LogCapture log;
        ParticleSystem* system = MakeSystem(c.pool, c.interval, 0, -1.0f, c.burst);
        EXPECT_EQ(system->particles.size(), c.particles);
        EXPECT_EQ(system->poolSize, static_cast<int>(c.particles));
        EXPECT_EQ(system->burstCount, c.burstCount);
        system->Update();
        if (c.word.empty())
        {
            EXPECT_EQ(log.LineCount(), 0) << log.Text();
        }
        else
        {
            EXPECT_EQ(log.LineCount(), 1) << log.Text();
            EXPECT_NE(log.Text().find(c.word), std::string::npos) << log.Text();
            EXPECT_NE(log.Text().find("White_Circle.png"), std::string::npos) << log.Text();
        }
    }
}
