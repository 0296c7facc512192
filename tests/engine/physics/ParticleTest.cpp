/*
 * Checks a single `Particle`: it starts inactive as a four-vertex quad in its colour with a
 * default texture. The tests then cover fading by remaining lifetime, movement along its velocity,
 * gravity with a speed cap, swaying and shrinking around an x origin, the rigid body each spawn
 * configures, pausing under `haltPhysics`, and coming to rest on a tile layer. `Spawn` takes the
 * direction, position, speed, lifetime, size, colour, gravity flag, sway origin and sway offset,
 * as the traces below show. `SetUp` sets the texture folder and `TearDown` clears it and
 * `haltPhysics`, because both are globals shared across tests.
 */
#include "engine/physics/Particle.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/RigidBody.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <vector>

using namespace KestrelEngine;

namespace
{
class ParticleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTransformStatics(1280, 720);
        // 0.05 s is exactly the per-update cap, so the traces below move by speed x 0.05 per
        // update.
        GameEngine::GetInstance()->frameDelta = 0.05; // the engine loads its own data paths first
        // With this folder set, the empty texture name resolves to `White_Circle.png` inside it.
        engineDataPaths[EngineKey::TextureFolder] = "../Resources/Textures/Engine/";
    }
    void TearDown() override
    {
        engineDataPaths.clear();
        // `haltPhysics` is global, so a test that stops physics would otherwise freeze every later
        // test.
        haltPhysics = false;
    }

    // The colour is (0.2, 0.4, 0.6) and the empty texture gives the default image.
    Particle* Make() { return Factory::GetInstance()->Create<Particle>(Vec3(0.2f, 0.4f, 0.6f), ""); }

    // Vertex 0's alpha is the value the mesh will draw with.
    static float MeshAlpha(const Particle& particle) { return particle.GetComponent<Mesh>()->vertices[0].a; }
    static const Transform& Place(const Particle& particle) { return *particle.GetComponent<Transform>(); }
    static RigidBody& Body(const Particle& particle) { return *particle.GetComponent<RigidBody>(); }

    TestSupport::TempResources resources; // the engine reads its configuration from here
    CoreTest::SingletonSweep sweep;
};
} // namespace

TEST_F(ParticleTest, StartsInactiveAsAColouredQuadWithTheDefaultImage)
{
    Particle* particle = Make();
    EXPECT_FALSE(particle->active);
    const Mesh* mesh = particle->GetComponent<Mesh>();
    ASSERT_EQ(mesh->vertices.size(), 4u);
    EXPECT_EQ(mesh->vertices[3].g, 0.4f);
    EXPECT_EQ(mesh->vertices[3].a, 1.0f);
    EXPECT_EQ(mesh->texture->name, "../Resources/Textures/Engine/White_Circle.png");
    // Particles are drawn with linear texture filtering.
    EXPECT_EQ(mesh->textureFilter, kGlLinear);

    // A named texture is used as given and is not prefixed with the engine folder.
    Particle* gas = Factory::GetInstance()->Create<Particle>(Vec3(1.0f, 1.0f, 1.0f), "gas.png");
    EXPECT_EQ(gas->GetComponent<Mesh>()->texture->name, "gas.png");
}

// Alpha is the remaining lifetime divided by the lifetime. The mesh only receives it on the next
// update, so it shows the previous value. The particle deactivates on the update that brings its
// remaining lifetime to 0 or below.
TEST_F(ParticleTest, FadesOneUpdateBehindAndDeactivatesWhenItsTimeIsUp)
{
    struct Case
    {
        float lifetime;
        double frameDelta;
        std::vector<float> alphas; // particle alpha after each update while it lives
    };
    // Trace for the second case: 0.12 minus 0.05 gives alpha 0.07/0.12, then 0.02/0.12. The third
    // update leaves -0.03 and deactivates the particle. A lifetime of 0 dies on its first update.
    const Case cases[] = {
        {0.125f, 0.03125, {0.75f, 0.5f, 0.25f}}, // deactivated on the update that reaches 0
        {0.12f, 0.05, {0.07f / 0.12f, 0.02f / 0.12f}},
        {0.1f, 3.0, {0.5f}}, // a long frame ages it by 0.05 only
        {0.0f, 0.01, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "lifetime " << c.lifetime << " at " << c.frameDelta);
        GameEngine::GetInstance()->frameDelta = c.frameDelta;
        Particle* particle = Make();
        particle->Spawn(Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 0.0f), 0.0f, c.lifetime, 8.0f,
                        Vec3(1.0f, 1.0f, 1.0f), false, nullptr, 0.0f);
        ASSERT_TRUE(particle->active);
        // Right after `Spawn`, this is the alpha the mesh will show after the first update.
        float previous = particle->alpha;
        for (float alpha : c.alphas)
        {
            particle->Update();
            ASSERT_TRUE(particle->active);
            EXPECT_NEAR(particle->alpha, alpha, 1e-5f);
            EXPECT_EQ(MeshAlpha(*particle), previous);
            // Scale is the size on x and y and 0 on z.
            EXPECT_EQ(Place(*particle).scale, Vec3(8.0f, 8.0f, 0.0f));
            previous = particle->alpha;
        }
        particle->Update();
        EXPECT_FALSE(particle->active);
        EXPECT_LE(particle->remaining, 0.0f);
        // The mesh keeps the alpha from the last update on which the particle was alive.
        EXPECT_EQ(MeshAlpha(*particle), previous);
    }
}

TEST_F(ParticleTest, MovesAlongItsVelocityAndOnlyWhileActive)
{
    Particle* particle = Make();
    particle->Spawn(Vec3(0.6f, 0.8f, 0.0f), Vec3(10.0f, 20.0f, 0.0f), 100.0f, 1.0f, 4.0f,
                    Vec3(1.0f, 1.0f, 1.0f), false, nullptr, 0.0f);
    // The entity manager's update reaches the particle. x is 10 + 0.6 x 100 x 0.05 = 13 and y is
    // 20 + 0.8 x 100 x 0.05 = 24.
    EntityManager::GetInstance()->Update();
    EXPECT_NEAR(Place(*particle).position.x, 13.0f, 1e-4f);
    EXPECT_NEAR(Place(*particle).position.y, 24.0f, 1e-4f);

    particle->active = false;
    // An inactive particle's update does not move it.
    particle->Update();
    EXPECT_NEAR(Place(*particle).position.x, 13.0f, 1e-4f);
}

TEST_F(ParticleTest, GravityPullsItDownButNeverPastTheSpeedCap)
{
    Particle* particle = Make();
    particle->Spawn(Vec3(0.0f, -1.0f, 0.0f), Vec3(0.0f, 0.0f, 0.0f), 0.0f, 100.0f, 4.0f,
                    Vec3(1.0f, 1.0f, 1.0f), true, nullptr, 0.0f);
    particle->Update();
    // After one capped frame, gravity gives 1470 x 0.05 x 0.99 ≈ 72.77 units/s downward.
    EXPECT_NEAR(Place(*particle).velocity.y, -1470.0f * 0.05f * 0.99f, 1e-3f);
    for (int i = 0; i < 40; ++i)
    {
        particle->Update();
    }
    // 41 updates would far exceed 900 units/s, so falling speed is clamped at 900.
    EXPECT_NEAR(Place(*particle).velocity.y, -900.0f, 1e-2f);
}

TEST_F(ParticleTest, SwayingParticleShrinksAndTurnsBackBeyondItsOffset)
{
    float originX = 100.0f;
    Particle* particle = Make();
    particle->alpha = 0.3f;
    particle->Spawn(Vec3(1.0f, 0.0f, 0.0f), Vec3(100.0f, 0.0f, 0.0f), 100.0f, 1.0f, 10.0f,
                    Vec3(1.0f, 1.0f, 1.0f), false, &originX, 12.0f);
    std::vector<float> xs;
    for (int i = 0; i < 10; ++i)
    {
        particle->Update();
        xs.push_back(Place(*particle).position.x);
        // Size drops by 0.5, which is 5% of the spawn size of 10, on each update.
        EXPECT_NEAR(particle->size, 10.0f * (1.0f - 0.05f * static_cast<float>(i + 1)), 1e-4f);
        // The preset alpha is left untouched, because swaying replaces fading.
        EXPECT_EQ(particle->alpha, 0.3f) << "a swaying particle shrinks instead of fading";
    }
    // 5 px per update: out to 115, where it is 15 > 12 from the origin, then back.
    const std::vector<float> expected = {105, 110, 115, 110, 105, 100, 95, 90, 85, 90};
    for (std::size_t i = 0; i < xs.size(); ++i)
    {
        EXPECT_NEAR(xs[i], expected[i], 1e-3f) << "update " << i + 1;
    }
}

TEST_F(ParticleTest, ItsRigidBodyTakesTheSizeAndGravityOfEachSpawn)
{
    Particle* particle = Make();
    ASSERT_TRUE(particle->HasComponent<RigidBody>());
    const RigidBody& body = Body(*particle);
    EXPECT_FALSE(body.gravityOn);
    ASSERT_NE(body.box, nullptr);
    // The body's box is the particle's own `BoundingBox` component.
    EXPECT_EQ(body.box, particle->GetComponent<BoundingBox>());
    EXPECT_EQ(body.box->debugMesh, nullptr) << "hundreds of particles, no debug quads";

    // Each spawn sets the body's width and height to the size, along with its gravity flag, so a
    // reused particle does not keep its last settings.
    particle->Spawn(Vec3(1.0f, 0.0f, 0.0f), Vec3(), 10.0f, 1.0f, 8.0f, Vec3(1.0f, 1.0f, 1.0f), true, nullptr,
                    0.0f);
    EXPECT_EQ(body.width, 8.0f);
    EXPECT_EQ(body.height, 8.0f);
    EXPECT_TRUE(body.gravityOn);
    particle->Spawn(Vec3(1.0f, 0.0f, 0.0f), Vec3(), 10.0f, 1.0f, 3.0f, Vec3(1.0f, 1.0f, 1.0f), false, nullptr,
                    0.0f);
    EXPECT_EQ(body.width, 3.0f);
    EXPECT_FALSE(body.gravityOn);
}

TEST_F(ParticleTest, HaltedPhysicsHoldsItInPlaceWhileItKeepsAgeing)
{
    Particle* particle = Make();
    particle->Spawn(Vec3(1.0f, 0.0f, 0.0f), Vec3(50.0f, 60.0f, 0.0f), 100.0f, 1.0f, 4.0f,
                    Vec3(1.0f, 1.0f, 1.0f), true, nullptr, 0.0f);
    // While halted, the particle keeps ageing: three updates take 1.0 down to 0.85, and alpha
    // follows. Its position and velocity stay frozen.
    haltPhysics = true;
    for (int i = 0; i < 3; ++i)
    {
        particle->Update();
    }
    EXPECT_EQ(Place(*particle).position, Vec3(50.0f, 60.0f, 0.0f));
    EXPECT_EQ(Place(*particle).velocity, Vec3(100.0f, 0.0f, 0.0f)) << "gravity is part of the halted step";
    EXPECT_NEAR(particle->remaining, 0.85f, 1e-5f);
    EXPECT_NEAR(particle->alpha, 0.85f, 1e-5f);

    haltPhysics = false;
    // After resuming, one update moves x by 100 x 0.05 = 5, and gravity starts pulling y down.
    particle->Update();
    EXPECT_NEAR(Place(*particle).position.x, 55.0f, 1e-4f);
    EXPECT_LT(Place(*particle).position.y, 60.0f);
}

// A particle falls through a layer unless the layer resolves its system each frame.
TEST_F(ParticleTest, FallingParticleComesToRestOnATileLayerThatResolvesIt)
{
    Map* map = PhysicsTest::MakeMap({".....", ".....", "#####"}); // row 2's top edge is y = -150
    // The systems are built directly rather than on an owner. Each one's single particle is
    // spawned by hand below, so emission plays no part.
    ParticleSystem resolvedSystem(1, 0.0f, 0, "", 0.0f, true);
    ParticleSystem otherSystem(1, 0.0f, 0, "", 0.0f, true);
    Particle* resolved = resolvedSystem.particles[0];
    Particle* other = otherSystem.particles[0];
    for (Particle* particle : {resolved, other})
    {
        // Both particles start at (200, -50), 40 px wide and under gravity.
        particle->Spawn(Vec3(0.0f, -1.0f, 0.0f), Vec3(200.0f, -50.0f, 0.0f), 0.0f, 100.0f, 40.0f,
                        Vec3(1.0f, 1.0f, 1.0f), true, nullptr, 0.0f);
    }
    for (int frame = 0; frame < 40; ++frame)
    {
        EntityManager::GetInstance()->Update();
        // Only `resolvedSystem` is resolved against the layer. `other` keeps falling past -1000 in
        // the 40 frames.
        map->ResolveParticleCollisions(resolvedSystem);
    }
    EXPECT_FLOAT_EQ(Place(*resolved).position.y, -130.0f); // 40 px tall, standing on -150
    EXPECT_EQ(Place(*resolved).velocity.y, 0.0f);
    EXPECT_NE(Body(*resolved).mapContactFlags & kContactBottom, 0);
    EXPECT_LT(Place(*other).position.y, -1000.0f);
}
