/*
 * Installs a clock source that returns the public now field, and removes it on destruction.
 */
#include "support/FakeClock.h"
#include "platform/Clock.h"

namespace TestSupport
{
FakeClock::FakeClock(uint32_t start) : now(start)
{
    Platform::SetClockSource([this] { return now; });
}

FakeClock::~FakeClock()
{
    Platform::SetClockSource(nullptr);
}
} // namespace TestSupport
