#include "game/states/ZelObjectCollisions.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyGrid.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/Manifold.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "platform/Random.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
// Two 40 x 40 crates side by side on x: a at the origin, c to its right.
struct PairCase
{
    std::string name;
    float cX;
    float aVelocityX;
    float cVelocityX;
    float aInverseMass;
    float cInverseMass;
    bool aStatic;
    float aVelocityAfter;
    float cVelocityAfter;
    float aXAfter;
    float cXAfter;
};

class ObjectPass : public PhysicsTest::PhysicsWorld
{
protected:
    RigidBody* Crate(float x, float y)
    {
        RigidBody* body = MakeBody(x, y, 40.0f, 40.0f);
        body->owner->objectName = "Crate";
        body->dynamicStack = true;
        body->stackResponse = true;
        return body;
    }

    void Resolve(RigidBody* a) { ZelObjectCollisions::Resolve(*a, bodies); }

    std::vector<RigidBody*> bodies;
};
} // namespace

TEST_F(ObjectPass, ImpulseAndCorrectionBetweenTwoDynamicBodies)
{
    const std::vector<PairCase> cases = {
        // rv = -100, e = min(0.8, 0) = 0: j = 100 / 2; penetration 1 corrects (1 - 0.05) / 2 x 0.8.
        {"closing at 100 takes j = 50", 39.0f, 100.0f, 0.0f, 1.0f, 1.0f, false, 50.0f, 50.0f, -0.38f, 39.38f},
        {"penetration 1.05 corrects 0.4 each way", 38.95f, 0.0f, 0.0f, 1.0f, 1.0f, false, 0.0f, 0.0f, -0.4f,
         39.35f},
        {"penetration 0.05 is not corrected", 39.95f, 0.0f, 0.0f, 1.0f, 1.0f, false, 0.0f, 0.0f, 0.0f,
         39.95f},
        {"separating bodies get no impulse, still a correction", 38.95f, -10.0f, 0.0f, 1.0f, 1.0f, false,
         -10.0f, 0.0f, -0.4f, 39.35f},
        {"a static body is corrected but takes no impulse", 38.95f, 0.0f, -100.0f, 1.0f, 1.0f, true, 0.0f,
         -50.0f, -0.4f, 39.35f},
        {"two bodies of inverse mass 0 are left alone", 38.95f, 100.0f, 0.0f, 0.0f, 0.0f, false, 100.0f, 0.0f,
         0.0f, 38.95f},
    };
    float y = 0.0f;
    for (const PairCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each pair on its own row, resolved only against itself.
        y += 1000.0f;
        RigidBody* a = Crate(0.0f, y);
        RigidBody* b = Crate(c.cX, y);
        a->restitution = 0.8f;
        b->restitution = 0.0f;
        a->inverseMass = c.aInverseMass;
        b->inverseMass = c.cInverseMass;
        a->isStatic = c.aStatic;
        // Friction takes the scaled normal and acts along it when one body cannot move: kept out here.
        for (RigidBody* body : {a, b})
        {
            body->staticFriction = body->dynamicFriction = 0.0f;
        }
        Velocity(*a).x = c.aVelocityX;
        Velocity(*b).x = c.cVelocityX;
        bodies = {a, b};
        Resolve(a);
        EXPECT_NEAR(Velocity(*a).x, c.aVelocityAfter, 1e-4f);
        EXPECT_NEAR(Velocity(*b).x, c.cVelocityAfter, 1e-4f);
        EXPECT_NEAR(Position(*a).x, c.aXAfter, 1e-4f);
        EXPECT_NEAR(Position(*b).x, c.cXAfter, 1e-4f);
        EXPECT_FLOAT_EQ(Position(*a).y, y);
        EXPECT_TRUE(std::isfinite(Velocity(*a).y) && std::isfinite(Velocity(*b).y));
        EXPECT_EQ(b->lastToucher, a);
    }
}

namespace
{
// a at the origin closing on c (40 to its right, 1 unit into it) at 100 along x while c slides up
// across their shared face at 30; both of inverse mass 1.
struct FrictionCase
{
    std::string name;
    float restitution;
    float aVelocityX;
    float aStatic, aDynamic;
    float cStatic, cDynamic;
    Vec3 aVelocityAfter; // z stays 0
    Vec3 cVelocityAfter;
};
} // namespace

TEST_F(ObjectPass, FrictionAcrossTheContactFaceAfterTheNormalImpulse)
{
    // The normal impulse j = (1 + e) x 100 / 2 leaves the slide of 30 across the face; friction takes
    // jt = -15 when j x |static pair| holds it, else j x |dynamic pair| against the slide.
    const std::vector<FrictionCase> cases = {
        {"static friction holds: the slide is shared", 0.0f, 100.0f, 0.9f, 0.8f, 0.9f, 0.8f,
         Vec3(50.0f, 15.0f, 0.0f), Vec3(50.0f, 15.0f, 0.0f)},
        {"one rough body is enough to hold", 0.0f, 100.0f, 0.2f, 0.15f, 0.9f, 0.8f, Vec3(50.0f, 15.0f, 0.0f),
         Vec3(50.0f, 15.0f, 0.0f)},
        // 50 x |(0.2, 0.2)| = 14.1 < 15: slips, taking 50 x |(0.15, 0.15)| = 10.61.
        {"crates slip with their dynamic pair", 0.0f, 100.0f, 0.2f, 0.15f, 0.2f, 0.15f,
         Vec3(50.0f, 10.6066f, 0.0f), Vec3(50.0f, 19.3934f, 0.0f)},
        // 50 x |(0.2, 0.1)| = 11.2 < 15: slips, taking 50 x |(0.1, 0.05)| = 5.59.
        {"each body gives its own pair", 0.0f, 100.0f, 0.2f, 0.1f, 0.1f, 0.05f, Vec3(50.0f, 5.5902f, 0.0f),
         Vec3(50.0f, 24.4098f, 0.0f)},
        {"frozen crates do not grip", 0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 0.0f, Vec3(50.0f, 0.0f, 0.0f),
         Vec3(50.0f, 30.0f, 0.0f)},
        {"separating bodies have no normal impulse and so no friction", 0.0f, -10.0f, 0.9f, 0.8f, 0.9f, 0.8f,
         Vec3(-10.0f, 0.0f, 0.0f), Vec3(0.0f, 30.0f, 0.0f)},
        // j = 75 and J = 75 n: the tangent taken against J leans along the normal, so the friction takes
        // up the rebound (25 each way) instead of the slide.
        {"the scaled normal stands in for the normal", 0.5f, 100.0f, 0.9f, 0.8f, 0.9f, 0.8f,
         Vec3(50.0f, 0.0f, 0.0f), Vec3(50.0f, 30.0f, 0.0f)},
    };
    float y = 0.0f;
    for (const FrictionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        y += 1000.0f;
        RigidBody* a = Crate(0.0f, y);
        RigidBody* b = Crate(39.0f, y);
        a->restitution = b->restitution = c.restitution;
        a->staticFriction = c.aStatic;
        a->dynamicFriction = c.aDynamic;
        b->staticFriction = c.cStatic;
        b->dynamicFriction = c.cDynamic;
        Velocity(*a) = Vec3(c.aVelocityX, 0.0f, 0.0f);
        Velocity(*b) = Vec3(0.0f, 30.0f, 0.0f);
        bodies = {a, b};
        Resolve(a);
        EXPECT_NEAR(Velocity(*a).x, c.aVelocityAfter.x, 1e-2f);
        EXPECT_NEAR(Velocity(*a).y, c.aVelocityAfter.y, 1e-2f);
        EXPECT_NEAR(Velocity(*b).x, c.cVelocityAfter.x, 1e-2f);
        EXPECT_NEAR(Velocity(*b).y, c.cVelocityAfter.y, 1e-2f);
    }
}

TEST_F(ObjectPass, ABodyLandingOnACarrierRidesItUntilTheFirstFrameWithoutAHit)
{
    RigidBody* carrier = MakeBody(0.0f, 0.0f, 100.0f, 40.0f);
    carrier->parentBehavior = true;
    RigidBody* crate = Crate(0.0f, 39.0f);
    bodies = {crate, carrier};
    Transform& carried = *crate->OwnerTransform();
    Transform& base = *carrier->OwnerTransform();

    Resolve(crate);
    ASSERT_NE(crate->bodyContactFlags & kContactBottom, 0);
    EXPECT_EQ(base.riders, std::vector<Transform*>{&carried});
    EXPECT_EQ(carrier->lastToucher, crate);

    Resolve(crate); // still standing there: listed once
    EXPECT_EQ(base.riders.size(), 1u);

    Position(*crate).y = 200.0f;
    Place(*crate);
    Resolve(crate);
    EXPECT_TRUE(base.riders.empty());
    EXPECT_EQ(carrier->lastToucher, nullptr);
}

TEST_F(ObjectPass, BodiesOnAnotherDepthOrInactiveAreLeftAlone)
{
    RigidBody* a = Crate(0.0f, 0.0f);
    RigidBody* far = MakeBody(38.95f, 0.0f, 40.0f, 40.0f, 1.0f);
    RigidBody* off = Crate(38.95f, 0.0f);
    off->owner->active = false;
    bodies = {a, far, off};
    Resolve(a);
    EXPECT_FLOAT_EQ(Position(*a).x, 0.0f);
    EXPECT_FLOAT_EQ(Position(*off).x, 38.95f);
    EXPECT_EQ(far->lastToucher, nullptr);
}

namespace
{
// A random scene: bodies of random sizes over an area, some carriers, some plain stacking, some on
// another depth or switched off, with last touchers and riders left from earlier frames.
struct SceneCase
{
    const char* name;
    unsigned seed;
    int bodies;
    float areaWidth;
    float areaHeight;
    float minSize;
    float maxSize;
    // Out of 16: bodies as wide as many cells (tested against every body instead).
    int hugeIn16;
};

// The same scene built twice from the same seed: one world resolved with every pair, one through a grid.
class GridAgainstAllPairs : public PhysicsTest::PhysicsWorld
{
protected:
    static float Between(float low, float high)
    {
        return low + (high - low) * static_cast<float>(Platform::Random15()) / Platform::RandomMax;
    }
    static bool OneIn(int n) { return Platform::Random15() % n == 0; }

    static std::vector<RigidBody*> Build(const SceneCase& scene)
    {
        Platform::SeedRandom(scene.seed);
        std::vector<RigidBody*> list;
        for (int i = 0; i < scene.bodies; ++i)
        {
            const float x = Between(0.0f, scene.areaWidth);
            const float y = Between(0.0f, scene.areaHeight);
            const bool huge = Platform::Random15() % 16 < scene.hugeIn16;
            const float w = huge ? Between(1200.0f, 3000.0f) : Between(scene.minSize, scene.maxSize);
            const float h = Between(scene.minSize, scene.maxSize);
            GameObject* object = MakeObject(x, y, OneIn(10) ? 1.0f : 0.0f);
            object->objectName = "Crate";
            RigidBody* body = object->AddComponent<RigidBody>(object, true, false);
            body->width = w;
            body->height = h;
            body->dynamicStack = !OneIn(4);
            body->stackResponse = !OneIn(8);
            body->parentBehavior = OneIn(6);
            body->inverseMass = OneIn(8) ? 0.0f : Between(0.5f, 2.0f);
            body->restitution = Between(0.0f, 0.9f);
            object->GetComponent<Transform>()->velocity =
                Vec3(Between(-200.0f, 200.0f), Between(-200.0f, 50.0f), 0.0f);
            if (OneIn(12))
            {
                object->active = false;
            }
            list.push_back(body);
        }
        // Bookkeeping left from earlier frames, far and near alike.
        for (RigidBody* body : list)
        {
            if (OneIn(3))
            {
                body->lastToucher = list[static_cast<std::size_t>(Platform::Random15()) % list.size()];
            }
            if (body->parentBehavior && OneIn(2))
            {
                RigidBody* rider = list[static_cast<std::size_t>(Platform::Random15()) % list.size()];
                body->OwnerTransform()->AddChild(rider->OwnerTransform());
            }
        }
        return list;
    }

    static int IndexOf(const std::vector<RigidBody*>& list, const RigidBody* body)
    {
        const auto found = std::find(list.begin(), list.end(), body);
        return found == list.end() ? -1 : static_cast<int>(found - list.begin());
    }

    static std::vector<int> RidersOf(const std::vector<RigidBody*>& list, const RigidBody& body)
    {
        std::vector<int> riders;
        for (const Transform* rider : body.OwnerTransform()->riders)
        {
            int index = -1;
            for (std::size_t k = 0; k < list.size(); ++k)
            {
                index = list[k]->OwnerTransform() == rider ? static_cast<int>(k) : index;
            }
            riders.push_back(index);
        }
        return riders;
    }

    // One frame: every body moves and places its box, then each stacking body is resolved against the
    // others and against the floor.
    static void Frame(std::vector<RigidBody*>& list, Map& floor, BodyGrid* grid)
    {
        for (RigidBody* body : list)
        {
            body->Update();
        }
        for (RigidBody* body : list)
        {
            if (!body->dynamicStack || !body->owner->active)
            {
                continue;
            }
            if (grid != nullptr)
            {
                ZelObjectCollisions::Resolve(*body, list, *grid);
            }
            else
            {
                ZelObjectCollisions::Resolve(*body, list);
            }
            floor.ResolveCollision(*body);
        }
    }
};
} // namespace

TEST_F(GridAgainstAllPairs, EveryFrameEndsWithTheSameContactsRidersAndTouchers)
{
    const SceneCase scenes[] = {
        {"sparse small crates", 11u, 120, 6000.0f, 1500.0f, 20.0f, 60.0f, 0},
        {"dense crates across cell edges", 22u, 300, 1500.0f, 900.0f, 30.0f, 140.0f, 0},
        {"large and wide bodies", 33u, 150, 3000.0f, 1200.0f, 100.0f, 400.0f, 2},
        {"a crowd in one cell", 44u, 60, 120.0f, 120.0f, 10.0f, 50.0f, 0},
        {"tall stacks", 55u, 200, 800.0f, 3000.0f, 38.0f, 42.0f, 1},
    };
    for (const SceneCase& scene : scenes)
    {
        SCOPED_TRACE(scene.name);
        std::vector<RigidBody*> pairs = Build(scene);
        std::vector<RigidBody*> gridded = Build(scene);
        Map* floorA = PhysicsTest::MakeMap({std::string(80, '0'), std::string(80, '#')}, 100.0f);
        Map* floorB = PhysicsTest::MakeMap({std::string(80, '0'), std::string(80, '#')}, 100.0f);
        BodyGrid grid;
        int hits = 0;
        for (int frame = 0; frame < 20; ++frame)
        {
            SCOPED_TRACE("frame " + std::to_string(frame));
            Frame(pairs, *floorA, nullptr);
            Frame(gridded, *floorB, &grid);
            for (std::size_t i = 0; i < pairs.size(); ++i)
            {
                const RigidBody& a = *pairs[i];
                const RigidBody& b = *gridded[i];
                ASSERT_EQ(a.bodyContactFlags, b.bodyContactFlags) << "body " << i;
                ASSERT_EQ(IndexOf(pairs, a.lastToucher), IndexOf(gridded, b.lastToucher)) << "body " << i;
                ASSERT_EQ(RidersOf(pairs, a), RidersOf(gridded, b)) << "body " << i;
                ASSERT_EQ(a.OwnerTransform()->position, b.OwnerTransform()->position) << "body " << i;
                ASSERT_EQ(a.OwnerTransform()->velocity, b.OwnerTransform()->velocity) << "body " << i;
                for (std::size_t k = i + 1; k < pairs.size(); ++k)
                {
                    const bool hit = ComputeManifold(a, *pairs[k]).hit;
                    hits += hit ? 1 : 0;
                    ASSERT_EQ(hit, ComputeManifold(b, *gridded[k]).hit) << "bodies " << i << ", " << k;
                }
            }
        }
        // The scenes do collide: the comparison is not between two empty passes.
        EXPECT_GT(hits, 0);
    }
}
