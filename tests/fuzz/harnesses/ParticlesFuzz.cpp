// A particle system made from a record of its settings, as gameplay code makes one, run for a few
// frames: pool size, interval (the burst size when bursting), shape, duration, burst flag, then the
// randomised bounds of speed, size and lifetime and the sway half-width. A short record keeps the
// defaults of what it does not give.
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextSerializer.h"
#include "engine/physics/ParticleInfo.h"
#include "engine/physics/ParticleSystem.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"

namespace
{
int RunParticles(const uint8_t* data, size_t size)
{
    using namespace KestrelEngine;
    Fuzz::FreshEngine();
    Fuzz::Sandbox::Get().Write("Objects/Particles.txt", data, size);
    GameEngine::GetInstance()->frameDelta = 0.05;
    TextSerializer file("../Resources/Objects/Particles.txt");
    int pool = 8;
    float interval = 0.01f;
    int shape = 0;
    float duration = -1.0f;
    int burst = 0;
    file.ReadInt(pool);
    file.ReadFloat(interval);
    file.ReadInt(shape);
    file.ReadFloat(duration);
    file.ReadInt(burst);
    GameObject* owner = Factory::GetInstance()->Create<GameObject>();
    auto* system = owner->AddComponent<ParticleSystem>(pool, interval, shape, "", duration, burst != 0);
    ParticleInfo& info = *system->info;
    for (float* bound : {&info.speedMin, &info.speedMax, &info.sizeMin, &info.sizeMax, &info.lifetimeMin,
                         &info.lifetimeMax, &info.maxXOffset})
    {
        file.ReadFloat(*bound);
    }
    EntityManager* entities = EntityManager::GetInstance();
    for (int frame = 0; frame < 6; ++frame)
    {
        system->Update();
        entities->FixedUpdate();
        entities->Update();
    }
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(particles, RunParticles)
