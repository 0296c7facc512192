#pragma once
#include <cstdint>

namespace GenSounds
{
// White noise from a fixed-seed xorshift generator, so every build writes the same files.
class Noise
{
public:
    explicit Noise(uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}

    // Uniform in [-1, 1).
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

    // Uniform in [low, high).
    double Range(double low, double high) { return low + (high - low) * (Next() * 0.5 + 0.5); }

private:
    uint32_t state;
};
} // namespace GenSounds
