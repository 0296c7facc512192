/*
 * Pins the degree tables and the lookups built on them. The sine and cosine maps hold every whole
 * degree from -360 to 360 as six-digit floats. Radian angles are truncated toward zero and
 * wrapped, and non-finite angles read as degree zero. RandomDirectionXY builds a unit vector in
 * the XY plane from two draws of whatever source it is given, repeatable under the same seed.
 */
#include "engine/math/MathTables.h"
#include "platform/Random.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace KestrelEngine;

TEST(MathTables, HoldEveryWholeDegreeFromMinus360To360)
{
    // 721 entries: 360 negative degrees, 360 positive degrees and zero.
    ASSERT_EQ(sineTable.size(), 721u);
    ASSERT_EQ(cosineTable.size(), 721u);
    EXPECT_EQ(sineTable.begin()->first, -360);
    EXPECT_EQ(sineTable.rbegin()->first, 360);
}

TEST(MathTables, TellingRowsHoldTheirSixDigitValues)
{
    struct Row
    {
        int degree;
        float sine;
        float cosine;
    };
    // Compared with EXPECT_EQ, so each value must match the stored float exactly. 270 holds a tiny
    // nonzero cosine while -270, 90 and -90 hold exactly 0.
    const Row rows[] = {
        {0, 0.0f, 1.0f},
        {1, 0.0174524f, 0.999848f},
        {-1, -0.0174524f, 0.999848f},
        {30, 0.5f, 0.866025f},
        {45, 0.707107f, 0.707107f},
        {90, 1.0f, 0.0f},
        {179, 0.0174525f, -0.999848f},
        {180, 0.0f, -1.0f},
        {270, -1.0f, 1.19249e-08f},
        {-270, 1.0f, 0.0f},
        {359, -0.0174526f, 0.999848f},
        {-359, 0.0174526f, 0.999848f},
        {360, 0.0f, 1.0f},
        {-360, 0.0f, 1.0f},
        {-180, 0.0f, -1.0f},
        {-90, -1.0f, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.degree);
        EXPECT_EQ(sineTable.at(row.degree), row.sine);
        EXPECT_EQ(cosineTable.at(row.degree), row.cosine);
    }
}

TEST(MathTables, LookupsTruncateToWholeDegreesTowardZero)
{
    const float halfPi = 1.5707964f; // float nearest to pi/2
    EXPECT_EQ(LookupSin(halfPi), 1.0f);
    EXPECT_EQ(LookupSin(1.5707f), 0.999848f);      // 89.99 degrees reads 89
    EXPECT_EQ(LookupSin(7.0f), sineTable.at(41));  // 401 degrees wraps to 41
    EXPECT_EQ(LookupCos(-4.712389f), 0.0f);        // -270
    EXPECT_EQ(LookupCos(4.712389f), 1.19249e-08f); // 270
    // Just under one degree either way truncates to 0, not to 1 or -1.
    EXPECT_EQ(QuantiseDegrees(0.999f * kDegreesToRadians), 0);
    EXPECT_EQ(QuantiseDegrees(-0.999f * kDegreesToRadians), 0);
    EXPECT_EQ(QuantiseDegrees(-7.0f), -41); // the remainder keeps the sign
}

TEST(MathTables, NonFiniteAnglesCountAsZeroAndHugeOnesWrap)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float angle : {inf, -inf, nan})
    {
        // Infinity and NaN give degree 0, hence sine 0 and cosine 1.
        EXPECT_EQ(QuantiseDegrees(angle), 0);
        EXPECT_EQ(LookupSin(angle), 0.0f);
        EXPECT_EQ(LookupCos(angle), 1.0f);
    }
    for (float angle : {1.0e9f, -1.0e9f, 3.0e30f, -3.0e38f})
    {
        SCOPED_TRACE(angle);
        const int degree = QuantiseDegrees(angle);
        // Huge finite angles still land within one turn on either side of zero, and the lookup
        // reads that same degree.
        EXPECT_GE(degree, -359);
        EXPECT_LE(degree, 359);
        EXPECT_EQ(LookupSin(angle), sineTable.at(degree));
    }
}

TEST(MathTables, RandomDirectionIsAUnitVectorInThePlaneAndRepeatsWithTheSeed)
{
    Platform::SeedRandom(1234);
    const Vec3 first = RandomDirectionXY(Platform::Random15);
    for (int i = 0; i < 200; ++i)
    {
        const Vec3 direction = RandomDirectionXY(Platform::Random15);
        EXPECT_NEAR(direction.Length(), 1.0f, 1e-6f);
        EXPECT_EQ(direction.z, 0.0f);
    }
    Platform::SeedRandom(1234);
    // Reseeding with the same value repeats the first direction drawn.
    EXPECT_EQ(RandomDirectionXY(Platform::Random15), first);
}

TEST(MathTables, RandomDirectionTakesItsDrawsFromTheSourceItIsGiven)
{
    // Two draws: y from the first, x from the second; 16383.5 is the middle of the range.
    struct Case
    {
        int first, second;
        Vec3 direction;
    };
    // With the middle at 16383.5, (32767, 16384) puts y at the top and x at the middle, so the
    // vector points up. (16384, 0) puts y at the middle and x at the bottom, so it points left.
    const Case cases[] = {{32767, 16384, Vec3(0.0f, 1.0f, 0.0f)}, {16384, 0, Vec3(-1.0f, 0.0f, 0.0f)}};
    for (const Case& c : cases)
    {
        // The lambda captures nothing, so the draws it returns and the call count live in static
        // locals, which are reset for each case.
        static int draws[2];
        static int next;
        draws[0] = c.first;
        draws[1] = c.second;
        next = 0;
        const Vec3 direction = RandomDirectionXY([] { return draws[next++]; });
        EXPECT_NEAR(direction.x, c.direction.x, 1e-3f) << c.first << ", " << c.second;
        EXPECT_NEAR(direction.y, c.direction.y, 1e-3f) << c.first << ", " << c.second;
        // Exactly two draws per direction.
        EXPECT_EQ(next, 2);
    }
}
