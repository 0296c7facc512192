#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Vec3.h"
#include <string>

namespace KestrelEngine
{
// One pooled particle: a small textured quad that flies for its lifetime, fading out (or, when it
// sways about an origin, shrinking) and then goes inactive until it is spawned again.
class Particle : public GameObject
{
public:
    // An empty texture path takes the engine's "White_Circle.png". Starts inactive, with a rigid body
    // (box without a debug quad, gravity off) that moves it.
    Particle(const Vec3& colour, const std::string& texturePath);

    void Spawn(const Vec3& direction, const Vec3& position, float speedValue, float lifetimeValue,
               float sizeValue, const Vec3& colourValue, bool gravity, float* origin, float maxOffset);

    // Ages, fades or shrinks and sways; its body then moves it. Deactivates itself once its time is up.
    void Update() override;

    float size = 1.0f;
    float initialSize = 1.0f;
    float alpha = 1.0f;
    float lifetime = 0.0f;
    float remaining = 0.0f;
    Vec3 colour;
    float speed = 0.0f;
    // The emitter's x for swaying particles (not owned); null otherwise.
    float* oscillationOrigin = nullptr;
    float maxXOffset = 0.0f;
};
} // namespace KestrelEngine
