// Seeded generator and value noise.
#include "tools/gen_images/Noise.h"

#include <cmath>

namespace GenImages
{
uint32_t Rng::Next()
{
    // Xorshift keeps a zero state at zero forever, which is why the constructor swaps a zero seed
    // for a fixed constant.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float Hash01(int x, int y, uint32_t seed)
{
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Dividing the low 24 bits by 2^24 - 1 includes 1.0, unlike Rng::Unit, which stays below 1.
    return (h & 0xFFFFFF) / 16777215.0f;
}

float ValueNoise(float x, float y, float cell, int period, uint32_t seed)
{
    float fx = x / cell, fy = y / cell;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    // The smoothstep curve 3t² - 2t³ has zero slope at lattice points, so cell edges show no
    // creases.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int i, int j)
    {
        if (period > 0)
        {
            // The double modulo maps negatives into range, e.g. i = -1 with period 4 gives 3, so
            // the noise wraps seamlessly.
            i = ((i % period) + period) % period;
            j = ((j % period) + period) % period;
        }
        return Hash01(i, j, seed);
    };
    float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}
} // namespace GenImages
