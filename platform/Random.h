#pragma once

namespace Platform
{
// A seedable generator with the 15-bit range game code expects (0..RandomMax), on every platform.
constexpr int RandomMax = 32767;

void SeedRandom(unsigned seed);
int Random15();
} // namespace Platform
