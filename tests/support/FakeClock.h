#pragma once
#include <cstdint>

namespace TestSupport
{
// Replaces the platform clock while it lives: the engine sees `now` (milliseconds), which only the test
// moves. The real clock comes back when it is destroyed, also when a test fails half-way.
class FakeClock
{
public:
    explicit FakeClock(uint32_t start = 1000);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    uint32_t now;
};
} // namespace TestSupport
