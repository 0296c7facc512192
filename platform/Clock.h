#pragma once
#include <cstdint>
#include <functional>

namespace Platform
{
// Milliseconds since the clock started, as a 32-bit value that wraps; differences are read as signed.
uint32_t NowMs();

// Replaces the clock (tests drive the frame loop with it); an empty function restores the real one.
void SetClockSource(std::function<uint32_t()> source);
} // namespace Platform
