#include "platform/Random.h"
#include <cstdint>

namespace Platform
{
namespace
{
uint32_t state = 1;
}

void SeedRandom(unsigned seed)
{
    state = seed;
}

// A linear congruential generator whose upper bits give 15-bit values, as the classic C run-time did.
int Random15()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}
} // namespace Platform
