#pragma once
#include "engine/core/IObject.h"
#include "engine/math/Vec3.h"

namespace KestrelEngine
{
// The emission settings of one particle system, set by the gameplay code that owns the system. A
// (minimum, maximum) pair of -1, -1 keeps the base value; any other pair draws it from that range and
// writes the draw back into the base value.
class ParticleInfo : public IObject
{
public:
    // Pixels.
    float size = 5.0f;
    // Seconds.
    float lifetime = 1.0f;
    // Pixels per second.
    float speed = 100.0f;
    // Half-width of the sway about the emitter (shape 4).
    float maxXOffset = 0.0f;
    Vec3 colour{1.0f, 1.0f, 1.0f};
    float sizeMin = -1.0f;
    float sizeMax = -1.0f;
    float lifetimeMin = -1.0f;
    float lifetimeMax = -1.0f;
    float speedMin = -1.0f;
    float speedMax = -1.0f;
};
} // namespace KestrelEngine
