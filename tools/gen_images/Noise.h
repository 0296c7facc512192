// Deterministic randomness for the art: a seeded xorshift generator and hashed value noise that can
// wrap, so that tiles repeat without seams.
#pragma once
#include <cstdint>

namespace GenImages
{
class Rng
{
public:
    explicit Rng(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next();
    float Unit() { return (Next() >> 8) * (1.0f / 16777216.0f); } // 0 <= value < 1
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t state;
};

// 0..1 from integer coordinates and a seed.
float Hash01(int x, int y, uint32_t seed);
// Smooth value noise with lattice spacing cell pixels, repeating every period lattice cells (0 = never).
float ValueNoise(float x, float y, float cell, int period, uint32_t seed);
} // namespace GenImages
