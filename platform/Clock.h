#pragma once
#include <cstdint>
#include <functional>

namespace Platform
{
// Milliseconds since the clock started, as a 32-bit value that wraps; differences are read as signed.
uint32_t NowMs();

// The same clock with the fraction of a millisecond kept: a value in [0, 2^32) that wraps with NowMs.
double NowMsPrecise();

// A difference of two clock readings (or of sums of them) brought back into [-2^31, 2^31) ms, as a
// 32-bit difference read as signed would be, fraction kept.
double SignedMs(double difference);

// Replaces the clock (tests drive the frame loop with it); an empty function restores the real one. The
// source gives milliseconds and may give fractions; values past 2^32 wrap.
void SetClockSource(std::function<double()> source);
} // namespace Platform
