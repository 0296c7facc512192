/*
 * Checks the seeded generator: over 100000 draws its values stay within 0 to RandomMax and come
 * within 100 of both ends, and a seed always gives the same sequence while another seed gives a
 * different one.
 */
#include "platform/Random.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
// Reseeds before drawing, so every call starts its sequence from the seed and two calls can be
// compared.
std::vector<int> Draw(unsigned seed, int count)
{
    Platform::SeedRandom(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
    {
        values.push_back(Platform::Random15());
    }
    return values;
}

TEST(RandomTest, StaysInRangeAndCoversIt)
{
    const std::vector<int> values = Draw(12345u, 100000);
    // The bounds start at opposite ends so that the first value moves both of them.
    int low = Platform::RandomMax;
    int high = 0;
    for (int v : values)
    {
        ASSERT_GE(v, 0);
        ASSERT_LE(v, Platform::RandomMax);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 100);
    EXPECT_GT(high, Platform::RandomMax - 100);
}

TEST(RandomTest, SameSeedSameSequence)
{
    EXPECT_EQ(Draw(7u, 50), Draw(7u, 50));
    EXPECT_NE(Draw(7u, 50), Draw(8u, 50));
    // The classic run-time's sequence for seed 1, which data tuned on it expects.
    EXPECT_EQ(Draw(1u, 3), (std::vector<int>{41, 18467, 6334}));
}
} // namespace
