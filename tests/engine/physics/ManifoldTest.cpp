/*
 * Tests ComputeManifold on pairs of 10 by 10 bodies from the physics test world. It checks whether
 * they hit, the normal along the axis of least overlap pointing from the first body toward the
 * second, and the penetration depth. Boxes offset from their owner are compared at their box
 * centres, and a body that is disabled or has no box never hits in either order.
 */
#include "engine/physics/Manifold.h"
#include "PhysicsTestSupport.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;

namespace
{
using ManifoldTest = PhysicsTest::PhysicsWorld;

struct Case
{
    const char* what;
    float bx, by, bz; // second 10 x 10 body; the first is 10 x 10 at the origin
    bool hit;
    Vec3 normal;
    float penetration;
};
} // namespace

TEST_F(ManifoldTest, NormalAlongTheAxisOfLeastPenetration)
{
    // For b at (8, 3) the x overlap is 10 - 8 = 2 and the y overlap 7, so the normal is +x with
    // depth 2; at (6, 6) both are 4 and y wins. A different z, or edges that only touch at x 10,
    // give no hit.
    const Case cases[] = {
        {"x axis", 8.0f, 3.0f, 0.0f, true, Vec3(1, 0, 0), 2.0f},
        {"x axis, to the left", -8.0f, 3.0f, 0.0f, true, Vec3(-1, 0, 0), 2.0f},
        {"tie goes to y", 6.0f, 6.0f, 0.0f, true, Vec3(0, 1, 0), 4.0f},
        {"y axis, below", 3.0f, -9.0f, 0.0f, true, Vec3(0, -1, 0), 1.0f},
        {"different depth", 8.0f, 3.0f, 0.5f, false, Vec3(), 0.0f},
        {"shared edge", 10.0f, 0.0f, 0.0f, false, Vec3(), 0.0f},
        {"apart", 30.0f, 0.0f, 0.0f, false, Vec3(), 0.0f},
    };
    for (const Case& c : cases)
    {
        RigidBody* a = MakeBody(0.0f, 0.0f, 10.0f, 10.0f);
        RigidBody* b = MakeBody(c.bx, c.by, 10.0f, 10.0f, c.bz);
        const Manifold m = ComputeManifold(*a, *b);
        EXPECT_EQ(m.hit, c.hit) << c.what;
        EXPECT_EQ(m.normal, c.normal) << c.what;
        EXPECT_FLOAT_EQ(m.penetration, c.penetration) << c.what;
    }
}

TEST_F(ManifoldTest, OffsetBoxesCountThroughTheirCentres)
{
    RigidBody* a = MakeBody(0.0f, 0.0f, 10.0f, 10.0f);
    RigidBody* b = MakeBody(20.0f, 3.0f, 10.0f, 10.0f);
    b->box->offsetX = -12.0f; // box centre at x = 8
    Place(*b);
    const Manifold m = ComputeManifold(*a, *b);
    EXPECT_TRUE(m.hit);
    EXPECT_EQ(m.normal, Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(m.penetration, 2.0f);
}

TEST_F(ManifoldTest, DisabledBodyOrBodyWithoutBoxNeverHits)
{
    RigidBody* a = MakeBody(0.0f, 0.0f, 10.0f, 10.0f);
    RigidBody* b = MakeBody(3.0f, 0.0f, 10.0f, 10.0f);
    b->enabled = false;
    EXPECT_FALSE(ComputeManifold(*a, *b).hit);
    EXPECT_FALSE(ComputeManifold(*b, *a).hit);

    // A spit piece's body has no box.
    GameObject* piece = MakeObject(1.0f, 0.0f);
    RigidBody* boxless = piece->AddComponent<RigidBody>(piece, false, false);
    ASSERT_EQ(boxless->box, nullptr);
    EXPECT_FALSE(ComputeManifold(*a, *boxless).hit);
    EXPECT_FALSE(ComputeManifold(*boxless, *a).hit);
}
