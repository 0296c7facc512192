/*
 * Runs an emitter over a fixed pool of Particle objects that the constructor creates once through
 * the factory and reuses. Update either adds up frame time and emits one particle when the
 * interval is reached, or emits up to burstCount particles at once; after a positive duration it
 * switches the component off. Each emission takes the first inactive particle, redraws speed, size
 * and lifetime from the shared ParticleInfo ranges, and spawns the particle with a direction and
 * origin chosen by the shape number. Every particle holds a pointer to the emitter's z, and shape
 * 4 also ties it to the emitter's x.
 */
#include "engine/physics/ParticleSystem.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/Logging.h"
#include "engine/math/MathTables.h"
#include "engine/physics/Particle.h"
#include "engine/physics/ParticleInfo.h"
#include "platform/Random.h"
#include <algorithm>
#include <cmath>

namespace KestrelEngine
{
namespace
{
// A draw from [minimum, maximum] written into value, unless the pair is -1, -1 (value kept).
// Multiplying before dividing keeps an empty range at its one value without dividing by zero.
void DrawInto(float& value, float minimum, float maximum)
{
    if (minimum == -1.0f && maximum == -1.0f)
    {
        return;
    }
    const float draw = static_cast<float>(Platform::Random15());
    // The draw is scaled into the range: with minimum 2, maximum 6 and a draw of half RandomMax,
    // picked is 2 + 0.5 × 4 = 4.
    const float picked = minimum + draw * (maximum - minimum) / static_cast<float>(Platform::RandomMax);
    // The clamp uses min and max, so a reversed pair such as 6, 2 still gives values between 2 and
    // 6.
    value = std::clamp(picked, std::min(minimum, maximum), std::max(minimum, maximum));
}

// A point along the window's width, in pixels.
float RandomWindowX()
{
    const float width = static_cast<float>(GameEngine::GetInstance()->width);
    // With width 800 and a draw of a quarter of RandomMax, this gives 200.
    return static_cast<float>(Platform::Random15()) * width / static_cast<float>(Platform::RandomMax);
}

Vec3 RandomUpwardDirection()
{
    Vec3 direction = RandomDirectionXY(Platform::Random15);
    // Taking the absolute y keeps the direction in the half of the XY plane with non-negative y,
    // so shapes 3 and 4 never emit along −y.
    direction.y = std::fabs(direction.y);
    return direction;
}

std::string ImageName(const std::string& texturePath)
{
    // This is used only to name the system in error lines; the particles receive texturePath
    // exactly as passed.
    return texturePath.empty() ? EnginePath(EngineKey::TextureFolder) + "White_Circle.png" : texturePath;
}
} // namespace

ParticleSystem::ParticleSystem(int poolSize, float interval, int shape, const std::string& texturePath,
                               float duration, bool burst)
    : interval(interval), duration(duration), poolSize(poolSize), shape(shape)
{
    Factory* factory = Factory::GetInstance();
    info = factory->Create<ParticleInfo>();
    // A refused size leaves an empty pool, so FirstInactive always returns null and nothing is
    // ever emitted.
    if (poolSize < 0 || poolSize > kMaxPoolSize)
    {
        LogError("Particle system \"" + ImageName(texturePath) + "\": pool size " + std::to_string(poolSize) +
                 " refused; it has no particles");
        this->poolSize = 0;
    }
    if (burst)
    {
        // The interval doubles as the burst size; a float beyond int range cannot be truncated safely.
        if (!(interval >= 0.0f && interval < static_cast<float>(kMaxPoolSize + 1)))
        {
            LogError("Particle system \"" + ImageName(texturePath) + "\": burst count " +
                     std::to_string(interval) + " refused; it emits nothing");
            burstCount = 0;
        }
        else
        {
            // The value is truncated toward zero, so an interval of 3.7 emits 3 per update.
            // Without burst, burstCount stays -1 and Update takes the continuous path.
            burstCount = static_cast<int>(interval);
        }
    }
    // This reads the member, not the parameter, so a refused size reserves and creates nothing.
    particles.reserve(static_cast<std::size_t>(this->poolSize));
    for (int i = 0; i < this->poolSize; ++i)
    {
        Particle* particle = factory->Create<Particle>(info->colour, texturePath);
        // All particles share one pointer into this system, so it stays valid only while the
        // system lives.
        particle->depthRef = &emitterPosition.z;
        particles.push_back(particle);
    }
}

Particle* ParticleSystem::FirstInactive() const
{
    auto found =
        std::find_if(particles.begin(), particles.end(), [](const Particle* p) { return !p->active; });
    // The scan runs from the front, so early slots are reused first.
    return found != particles.end() ? *found : nullptr;
}

bool ParticleSystem::EmitNext()
{
    Particle* particle = FirstInactive();
    if (particle == nullptr)
    {
        return false;
    }
    Emit(particle);
    return true;
}

void ParticleSystem::Update()
{
    const float step = ClampedFrameDelta();
    if (burstCount == -1)
    {
        // At most one per update, however long the frame; the remainder is dropped.
        accumulator += step;
        // With interval 0.5 and frames of 0.2, emission happens on the third update (0.6).
        if (accumulator >= interval)
        {
            // When the pool is full, EmitNext fails but the accumulator still resets, so that
            // interval's particle is skipped rather than delayed.
            EmitNext();
            accumulator = 0.0f;
        }
    }
    else
    {
        // The loop stops at the first exhausted pool; a burstCount of 0 never enters it.
        for (int i = 0; i < burstCount && EmitNext(); ++i)
        {
        }
    }
    if (duration > 0.0f)
    {
        elapsed += step;
        if (elapsed >= duration)
        {
            // Resetting elapsed lets a re-enabled component run a full duration again.
            elapsed = 0.0f;
            enabled = false;
        }
    }
}

void ParticleSystem::Emit(Particle* particle)
{
    // The drawn values are written back into the shared info, so a field fixed at -1, -1 keeps
    // whatever it last held.
    DrawInto(info->speed, info->speedMin, info->speedMax);
    DrawInto(info->size, info->sizeMin, info->sizeMax);
    DrawInto(info->lifetime, info->lifetimeMin, info->lifetimeMax);
    const float speed = info->speed;
    const float lifetime = info->lifetime;
    const float size = info->size;
    const Vec3 colour = info->colour;
    switch (shape)
    {
    case 0:
        particle->Spawn(RandomDirectionXY(Platform::Random15), emitterPosition, speed, lifetime, size, colour,
                        false, nullptr, 0.0f);
        break;
    case 1:
    {
        // Shape 1 starts half a particle beyond the window height, at a random x, moving along +y.
        const float top = static_cast<float>(GameEngine::GetInstance()->height) + size * 0.5f;
        particle->Spawn(Vec3(0.0f, 1.0f, 0.0f), Vec3(RandomWindowX(), top, 0.0f), speed, lifetime, size,
                        colour, false, nullptr, 0.0f);
        break;
    }
    case 2:
        // Shape 2 starts half a particle below 0, moving along −y.
        particle->Spawn(Vec3(0.0f, -1.0f, 0.0f), Vec3(RandomWindowX(), -size * 0.5f, 0.0f), speed, lifetime,
                        size, colour, false, nullptr, 0.0f);
        break;
    case 3:
        particle->Spawn(RandomUpwardDirection(), emitterPosition, speed, lifetime, size, colour, true,
                        nullptr, 0.0f);
        break;
    case 4:
        particle->Spawn(RandomUpwardDirection(), emitterPosition, speed, lifetime, size, colour, true,
                        &emitterPosition.x, info->maxXOffset);
        break;
    // Any other shape spawns nothing.
    default:
        break;
    }
}
} // namespace KestrelEngine
