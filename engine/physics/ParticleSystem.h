#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include <string>
#include <vector>

namespace KestrelEngine
{
class Particle;
class ParticleInfo;

// Emits particles from a fixed pool, one every interval or a burst on every update, from the emitter
// point (shapes 0, 3, 4) or along the top or bottom edge of the window (shapes 1, 2). The particles
// are entities: the entity manager owns, updates and draws them.
class ParticleSystem : public Component
{
public:
    // Pool sizes above this are refused as corrupt.
    static constexpr int kMaxPoolSize = 10000;

    // burst: the interval, truncated, is the number of particles emitted on every update. A duration
    // of 0 or less never ends. An empty texture path takes the engine's "White_Circle.png".
    ParticleSystem(int poolSize, float interval, int shape, const std::string& texturePath, float duration,
                   bool burst);
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    void Update() override;
    // Draws the randomised values into the info, then spawns the particle by the shape.
    void Emit(Particle* particle);
    // The first particle of the pool that is not flying, or null when all are.
    Particle* FirstInactive() const;

    // -1: continuous; n > 0: n per update; anything else emits nothing.
    int burstCount = -1;
    float interval = 0.0f;
    float accumulator = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;
    int poolSize = 0;
    int shape = 0;
    std::vector<Particle*> particles;
    // Moved by the owner; every particle sorts by its z.
    Vec3 emitterPosition;
    // Owned by the factory.
    ParticleInfo* info = nullptr;

private:
    // Emits into the first free particle; false when the pool is exhausted.
    bool EmitNext();
};
} // namespace KestrelEngine
