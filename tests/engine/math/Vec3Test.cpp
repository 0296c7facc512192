/*
 * Checks Vec3's zero test and view cone. IsZero allows each component up to 0.00001 in size.
 * IsInViewCone sees a target only when it is strictly closer than the range and strictly within
 * the angle. A zero direction and a cosine rounding above one are both handled.
 */
#include "engine/math/Vec3.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;

TEST(Vec3, IsZeroAllowsOneHundredThousandth)
{
    EXPECT_TRUE(Vec3().IsZero());
    EXPECT_TRUE(Vec3(0.00001f, 0.0f, 0.0f).IsZero());
    EXPECT_TRUE(Vec3(0.0f, -0.00001f, 0.00001f).IsZero());
    EXPECT_FALSE(Vec3(0.000011f, 0.0f, 0.0f).IsZero());
    EXPECT_FALSE(Vec3(0.0f, 0.0f, -0.000011f).IsZero());
}

TEST(Vec3, ViewConeCases)
{
    struct Case
    {
        const char* what;
        Vec3 eye, direction, target;
        float range, maxAngle;
        bool seen;
    };
    // Both limits are strict: a target exactly at the range, or straight ahead with a zero angle,
    // is not seen. From (2, 2) the target (5, 5) lies 45 degrees off the x axis.
    const Case cases[] = {
        {"ahead, in range", {0, 0, 0}, {1, 0, 0}, {5, 0, 0}, 10, 30, true},
        {"exactly at the range", {0, 0, 0}, {1, 0, 0}, {10, 0, 0}, 10, 30, false},
        {"straight ahead, zero angle", {0, 0, 0}, {1, 0, 0}, {5, 0, 0}, 10, 0, false},
        {"behind", {0, 0, 0}, {1, 0, 0}, {-5, 0, 0}, 10, 90, false},
        {"45 degrees off, 46 allowed", {2, 2, 0}, {1, 0, 0}, {5, 5, 0}, 10, 46, true},
        {"45 degrees off, 44 allowed", {2, 2, 0}, {1, 0, 0}, {5, 5, 0}, 10, 44, false},
        {"zero direction counts as angle 0", {0, 0, 0}, {0, 0, 0}, {1, 1, 0}, 10, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.eye.IsInViewCone(c.direction, c.target, c.range, c.maxAngle), c.seen);
    }
}

TEST(Vec3, ViewConeSeesAParallelTargetWhoseCosineRoundsAboveOne)
{
    // In single precision this pair's cosine comes out as 1.0000002; acos of it would be NaN.
    const Vec3 target(0.37f, 0.41f, 0.0f);
    const Vec3 direction = target * 3.0f;
    const float cosine = target.Dot(direction) / (target.Length() * direction.Length());
    ASSERT_GT(cosine, 1.0f);
    // The cone test must keep this cosine from turning into NaN and still report the target as
    // seen.
    EXPECT_TRUE(Vec3().IsInViewCone(direction, target, 10.0f, 5.0f));
}
