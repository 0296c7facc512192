/*
 * Checks `RigidBody` contact handling on bodies built by the `PhysicsWorld` fixture at 60 FPS:
 * which sides of a box lie inside another, how stacking pushes one body out of another and zeroes
 * the velocity into it, the friction force and when it stops a body outright, and impulse friction
 * between two bodies. A parameterised case runs a crate on a tile floor frame by frame, in the
 * same body-update then tile-resolution order the game uses.
 */
#include "PhysicsTestSupport.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/RigidBody.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace KestrelEngine;

namespace
{
using RigidBodyContactsTest = PhysicsTest::PhysicsWorld;

struct ProbeCase
{
    const char* what;
    // 40 x 40 boxes at 35 apart overlap by 5, and at 40 apart they only touch.
    float x, y; // 40 x 40 body probing a 40 x 40 crate at the origin
    int flags;
};
} // namespace

TEST_F(RigidBodyContactsTest, ProbesReportTheSidesInsideTheOtherBox)
{
    const ProbeCase cases[] = {
        {"resting on top", 0.0f, 35.0f, kContactBottom},
        {"hanging below", 0.0f, -35.0f, kContactTop},
        {"against its left side", -35.0f, 0.0f, kContactRight},
        {"against its right side", 35.0f, 0.0f, kContactLeft},
        {"exactly touching", 0.0f, 40.0f, 0},
        {"corner: no probe inside", 38.0f, 38.0f, 0},
    };
    for (const ProbeCase& c : cases)
    {
        RigidBody* crate = MakeBody(0.0f, 0.0f, 40.0f, 40.0f);
        RigidBody* body = MakeBody(c.x, c.y, 40.0f, 40.0f);
        EXPECT_EQ(body->ProbeContacts(*crate), c.flags) << c.what;
    }
}

TEST_F(RigidBodyContactsTest, StackingSetsTheBodyOnTheCrateWithOneUnitOfOverlap)
{
    RigidBody* crate = MakeBody(0.0f, 0.0f, 40.0f, 40.0f);
    RigidBody* body = MakeBody(0.0f, 35.0f, 40.0f, 40.0f);
    Velocity(*body) = Vec3(5.0f, -300.0f, 0.0f);
    Velocity(*crate) = Vec3(1.0f, 2.0f, 0.0f);

    EXPECT_EQ(body->ResolveStacking(*crate), kContactBottom);
    // The crate's top is at y = 20. Placing the body's bottom at 19 keeps one unit of overlap, so
    // the body stays in contact on the next probe.
    EXPECT_FLOAT_EQ(Position(*body).y, 39.0f);
    EXPECT_FLOAT_EQ(Position(*body).x, 0.0f);
    // Only the velocity into the crate is removed. The 5 units/s of sideways motion survive.
    EXPECT_EQ(Velocity(*body), Vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(body->bodyContactFlags, kContactBottom);
    // Both bodies record the bottom contact. The crate's position and velocity are left as they
    // were.
    EXPECT_EQ(crate->bodyContactFlags, kContactBottom);
    EXPECT_EQ(Position(*crate), Vec3());
    EXPECT_EQ(Velocity(*crate), Vec3(1.0f, 2.0f, 0.0f));
}

TEST_F(RigidBodyContactsTest, StackingSidewaysAndUnder)
{
    RigidBody* crate = MakeBody(0.0f, 0.0f, 40.0f, 40.0f);
    RigidBody* left = MakeBody(-35.0f, 0.0f, 40.0f, 40.0f);
    Velocity(*left) = Vec3(50.0f, 0.0f, 0.0f);
    EXPECT_EQ(left->ResolveStacking(*crate), kContactRight);
    // At -40 the left body only touches the crate's left side at -20. Unlike resting on top, the
    // side case keeps no overlap.
    EXPECT_FLOAT_EQ(Position(*left).x, -40.0f);
    EXPECT_FLOAT_EQ(Velocity(*left).x, 0.0f);

    RigidBody* under = MakeBody(0.0f, -35.0f, 40.0f, 40.0f);
    EXPECT_EQ(under->ResolveStacking(*crate), kContactTop);
    // From below, the body is also pushed to exactly touching, at y = -40.
    EXPECT_FLOAT_EQ(Position(*under).y, -40.0f);
}

TEST_F(RigidBodyContactsTest, FrictionForceAndRest)
{
    SetFrameTime(0.0); // no frame in progress: the text's force as it stands
    RigidBody* body = MakeBody(0.0f, 0.0f, 10.0f, 10.0f);
    Velocity(*body) = Vec3(10.0f, 0.0f, 0.0f);
    body->ApplyFriction(0.8f);
    // The force is -0.8 x 9.8 x 300 = -2352, opposing motion along x.
    EXPECT_NEAR(body->force.x, -2352.0f, 1e-2);

    Velocity(*body) = Vec3(2.0f, 0.0f, 0.0f);
    body->ApplyFriction(0.8f);
    // At 2 units/s the body is stopped outright rather than given a force.
    EXPECT_EQ(Velocity(*body), Vec3());

    body->force = Vec3();
    body->isStatic = true;
    Velocity(*body) = Vec3(-10.0f, 0.0f, 0.0f);
    body->ApplyFriction(0.8f);
    // Static bodies get no friction force.
    EXPECT_EQ(body->force, Vec3());
}

TEST_F(RigidBodyContactsTest, FrictionThatWouldReverseTheBodyStopsIt)
{
    // One frame of 0.8 friction removes 0.8 x 9.8 x 300 / 60 = 39.2 units/s.
    RigidBody* body = MakeBody(0.0f, 0.0f, 10.0f, 10.0f);
    Velocity(*body) = Vec3(30.0f, 0.0f, 4.0f);
    body->ApplyFriction(0.8f);
    // 30 units/s is less than the 39.2 removed per frame, so x is zeroed instead of reversed. z is
    // never touched by friction.
    EXPECT_EQ(body->force, Vec3());
    EXPECT_FLOAT_EQ(Velocity(*body).x, 0.0f);
    EXPECT_FLOAT_EQ(Velocity(*body).z, 4.0f);

    Velocity(*body) = Vec3(-50.0f, 0.0f, 0.0f);
    body->ApplyFriction(0.8f);
    // 50 units/s exceeds 39.2, so a +2352 force opposes the motion.
    EXPECT_NEAR(body->force.x, 2352.0f, 1e-2);
}

// A crate sliding on a floor, frame by frame as the game runs it: the body's update, then the tile
// resolution of the interaction pass.
class FloorFriction : public PhysicsTest::PhysicsWorld, public ::testing::WithParamInterface<float>
{
};

TEST_P(FloorFriction, SlidingCrateComesToRestWithinTwoSeconds)
{
    Map* map = PhysicsTest::MakeMap({"........", "........", "........", "########"});
    // The crate's bottom at -250 rests on the floor row, so y must stay -230.
    RigidBody* crate = MakeBody(200.0f, -230.0f, 40.0f, 40.0f);
    crate->dynamicFriction = GetParam();
    Velocity(*crate) = Vec3(300.0f, 0.0f, 0.0f);

    int restFrame = -1;
    for (int frame = 0; frame < 120; ++frame)
    {
        crate->Update();
        map->ResolveCollision(*crate);
        const bool still = Velocity(*crate).x == 0.0f;
        if (still && restFrame < 0)
        {
            restFrame = frame;
        }
        if (!still)
        {
            // Only the final rest counts. Within 120 frames, which is 2 s, the crate must stop and
            // stay stopped.
            restFrame = -1; // a body that moves again was not at rest
        }
    }
    EXPECT_GE(restFrame, 0) << "still sliding after 2 s at " << Velocity(*crate).x;
    EXPECT_EQ(crate->mapContactFlags & kContactBottom, kContactBottom);
    EXPECT_FLOAT_EQ(Position(*crate).y, -230.0f);
    EXPECT_GT(Position(*crate).x, 200.0f);
}

// Runs the slide with a low and a high friction coefficient.
INSTANTIATE_TEST_SUITE_P(Coefficients, FloorFriction, ::testing::Values(0.15f, 0.8f));

TEST_F(RigidBodyContactsTest, FrictionImpulseStaticAndDynamic)
{
    // b slides past a along x while the contact normal is y.
    RigidBody* a = MakeBody(0.0f, 0.0f, 10.0f, 10.0f);
    RigidBody* b = MakeBody(0.0f, 10.0f, 10.0f, 10.0f);
    Velocity(*b) = Vec3(4.0f, 0.0f, 0.0f);
    // jt = -4 / 2 = -2; |jt| < 10 x sqrt(0.9^2 + 0.9^2): static friction cancels the sliding.
    RigidBody::ApplyFrictionImpulse(*a, 0.9f, 0.8f, *b, 0.9f, 0.8f, Vec3(0, 1, 0), 10.0f);
    // Equal inverse masses split the impulse of 2: a gains 2 and b loses 2.
    EXPECT_FLOAT_EQ(Velocity(*a).x, 2.0f);
    EXPECT_FLOAT_EQ(Velocity(*b).x, 2.0f);

    Velocity(*a) = Vec3();
    Velocity(*b) = Vec3(4.0f, 0.0f, 0.0f);
    // A weak contact (j = 1): dynamic friction, -1 x sqrt(0.8^2 + 0.6^2) = -1 along the tangent.
    RigidBody::ApplyFrictionImpulse(*a, 0.9f, 0.8f, *b, 0.9f, 0.6f, Vec3(0, 1, 0), 1.0f);
    // The dynamic coefficient sqrt(0.8² + 0.6²) = 1 times j = 1 moves one unit of speed from b to
    // a.
    EXPECT_FLOAT_EQ(Velocity(*a).x, 1.0f);
    EXPECT_FLOAT_EQ(Velocity(*b).x, 3.0f);
}

TEST_F(RigidBodyContactsTest, FrictionImpulseBetweenImmovableBodiesDoesNothing)
{
    RigidBody* a = MakeBody(0.0f, 0.0f, 10.0f, 10.0f);
    RigidBody* b = MakeBody(0.0f, 10.0f, 10.0f, 10.0f);
    a->inverseMass = 0.0f;
    b->inverseMass = 0.0f;
    Velocity(*b) = Vec3(4.0f, 0.0f, 0.0f);
    RigidBody::ApplyFrictionImpulse(*a, 0.9f, 0.8f, *b, 0.9f, 0.8f, Vec3(0, 1, 0), 10.0f);
    EXPECT_EQ(Velocity(*a), Vec3());
    EXPECT_EQ(Velocity(*b), Vec3(4.0f, 0.0f, 0.0f));
    // Both inverse masses are zero, so their sum is zero, and this must not turn into NaN
    // velocities.
    EXPECT_FALSE(std::isnan(Velocity(*a).x));
}
