#include "platform/Clock.h"
#include <gtest/gtest.h>

namespace
{
TEST(ClockTest, InjectedSourceIsUsedUntilCleared)
{
    uint32_t now = 0xFFFFFFF0u;
    Platform::SetClockSource([&] { return now; });
    EXPECT_EQ(Platform::NowMs(), 0xFFFFFFF0u);
    const uint32_t before = Platform::NowMs();
    now += 0x20; // wraps
    EXPECT_EQ(static_cast<int32_t>(Platform::NowMs() - before), 0x20);

    now = 3000000000u;
    Platform::SetClockSource({});
    // The real clock starts with the process, far below the injected value.
    const uint32_t real = Platform::NowMs();
    EXPECT_LT(real, 1000000000u);
    EXPECT_GE(Platform::NowMs(), real);
}

// A 60 FPS frame is 16.67 ms: the clock must not round it to whole milliseconds.
TEST(ClockTest, RealClockKeepsFractionsOfAMillisecond)
{
    Platform::SetClockSource({});
    bool fraction = false;
    // Bounded: the counter moves in well under a millisecond.
    for (int i = 0; i < 1000000 && !fraction; ++i)
    {
        const double now = Platform::NowMsPrecise();
        fraction = now != static_cast<double>(static_cast<uint64_t>(now));
    }
    EXPECT_TRUE(fraction);
}

TEST(ClockTest, InjectedFractionsAndTheirWrap)
{
    double now = 16.6667;
    Platform::SetClockSource([&] { return now; });
    EXPECT_DOUBLE_EQ(Platform::NowMsPrecise(), 16.6667);
    EXPECT_EQ(Platform::NowMs(), 16u);
    now = 4294967296.0 + 2.5; // one past the 32-bit range
    EXPECT_DOUBLE_EQ(Platform::NowMsPrecise(), 2.5);
    Platform::SetClockSource({});
}

TEST(ClockTest, SignedMsReadsADifferenceAsA32BitOneWould)
{
    struct Case
    {
        double difference;
        double expected;
    };
    const Case cases[] = {
        {16.67, 16.67},
        {-3.25, -3.25},
        {4294967296.0 - 10.5, -10.5},  // an earlier reading taken just before the wrap
        {-4294967296.0 + 17.0, 17.0},  // a later reading taken just after it
        {2147483647.0, 2147483647.0},  // the largest forward step
        {2147483648.0, -2147483648.0}, // past it reads as backward, as int32 does
    };
    for (const Case& c : cases)
    {
        EXPECT_DOUBLE_EQ(Platform::SignedMs(c.difference), c.expected) << c.difference;
    }
}
} // namespace
