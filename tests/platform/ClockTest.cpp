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
} // namespace
