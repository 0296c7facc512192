#include "game/states/ZelObjectCollisions.h"
#include "engine/core/Transform.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/PhysicsTestSupport.h"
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
