/*
 * Checks Mat4's layout and arithmetic. Elements are row-major with translation in elements 3, 7
 * and 11, and products apply the right-hand matrix first. The rotation and look-at builders give
 * exact values.
 */
#include "engine/math/Mat4.h"
#include "engine/math/MathTables.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;

namespace
{
// Multiplies a row-major matrix by a column vector with w = 1, so elements 3, 7 and 11 add the
// translation.
Vec3 Apply(const Mat4& m, const Vec3& v)
{
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3], m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7],
            m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11]};
}
} // namespace

TEST(Mat4, RowMajorWithTranslationInElements3_7_11)
{
    const Mat4 t = Mat4::Translation(4.0f, 5.0f, 6.0f);
    EXPECT_EQ(t[3], 4.0f);
    EXPECT_EQ(t[7], 5.0f);
    EXPECT_EQ(t[11], 6.0f);
    EXPECT_EQ(t.At(1, 3), 5.0f);
    EXPECT_EQ(Apply(t, Vec3(1, 2, 3)), Vec3(5, 7, 9));
    // A default Mat4 equals the all-zero array, not the identity.
    EXPECT_EQ(Mat4(), Mat4(std::array<float, 16>{}));
}

TEST(Mat4, ProductAppliesTheRightMatrixFirst)
{
    // Translate after rotating: (1, 0, 0) turns to (0, 1, 0), then moves by (10, 0, 0).
    Mat4 m = Mat4::Translation(10.0f, 0.0f, 0.0f);
    m *= Mat4::RotationZ(90.0f * kDegreesToRadians);
    EXPECT_EQ(Apply(m, Vec3(1, 0, 0)), Vec3(10, 1, 0));
}

TEST(Mat4, SelfProductUsesTheOldValues)
{
    Mat4 a(std::array<float, 16>{1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    const Mat4 expected(std::array<float, 16>{7, 10, 0, 0, 15, 22, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    // Squaring in place must read the old values: rows (1, 2) and (3, 4) give (7, 10) and (15,
    // 22), and overwriting during the product would change the later terms.
    a *= a;
    EXPECT_EQ(a, expected);
}

TEST(Mat4, RotationZOfNinetyDegrees)
{
    const Mat4 r = Mat4::RotationZ(90.0f * kDegreesToRadians);
    EXPECT_EQ(r[0], 0.0f);
    EXPECT_EQ(r[1], -1.0f);
    EXPECT_EQ(r[4], 1.0f);
    EXPECT_EQ(r[5], 0.0f);
    EXPECT_EQ(r[10], 1.0f);
    EXPECT_EQ(r[15], 1.0f);
    EXPECT_EQ(r[2], 0.0f);
}

TEST(Mat4, LookAtKeepsTheGivenUpRowAndTranslatesByMinusEye)
{
    const Mat4 view = Mat4::LookAt(Vec3(0, 2, 0), Vec3(3, 4, 0), Vec3(3, 4, 5));
    // Forward (0, 0, 1), side (1, 0, 0); the up row is taken as given, not normalised.
    EXPECT_EQ(view[0], 1.0f);
    EXPECT_EQ(view[5], 2.0f);
    EXPECT_EQ(view[10], 1.0f);
    // Each translation is minus a row's dot product with the eye (3, 4, 5): side (1, 0, 0) gives
    // -3, up (0, 2, 0) gives -8, forward (0, 0, 1) gives -5.
    EXPECT_EQ(view[3], -3.0f);
    EXPECT_EQ(view[7], -8.0f);
    EXPECT_EQ(view[11], -5.0f);
    EXPECT_EQ(view[15], 1.0f);
}
