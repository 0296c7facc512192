/*
 * Builds a fixed pool of shots through the engine factory and shares one info record for speed and
 * size. Fire takes the first idle shot and places, sizes and aims it. It then stamps the range
 * origin and level, and switches the shot on last, after all its setup.
 */
#include "game/ai/ZelProjectileSystem.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelProjectile.h"
#include "game/ai/ZelProjectileInfo.h"

using namespace KestrelEngine;

ZelProjectileSystem::ZelProjectileSystem(int count, float speed, float size, int,
                                         const std::string& texturePath)
{
    Factory* factory = Factory::GetInstance();
    info = factory->Create<ZelProjectileInfo>();
    for (int i = 0; i < count; ++i)
    {
        // All shots share the world vertex shader, the fragment shader and one texture path.
        pool.push_back(factory->Create<ZelProjectile>(EnginePath(EngineKey::WorldVertexShader),
                                                      EnginePath(EngineKey::FragmentShader), texturePath));
    }
    // Speed and size are read at every Fire, so changing the info affects later shots.
    info->speed = speed;
    info->size = size;
}

ZelProjectile* ZelProjectileSystem::FirstIdle() const
{
    for (ZelProjectile* shot : pool)
    {
        // A linear scan in pool order, so earlier shots are reused first.
        if (!shot->active)
        {
            return shot;
        }
    }
    return nullptr;
}

ZelProjectile* ZelProjectileSystem::Fire(const Vec3& muzzle, const Vec3& target, const Vec3& origin,
                                         bool facingRight)
{
    ZelProjectile* shot = FirstIdle();
    if (shot == nullptr)
    {
        return nullptr;
    }
    Transform* place = shot->GetComponent<Transform>();
    place->position = muzzle;
    place->scale = Vec3(info->size, info->size, 0.0f);
    const Vec3 aim = target - muzzle;
    // A zero aim falls back to the facing. Muzzle equal to target while facing right gives (1,0,0)
    // times speed.
    const Vec3 direction =
        aim.LengthSquared() > 0.0f ? aim.Normalized() : Vec3(facingRight ? 1.0f : -1.0f, 0, 0);
    place->velocity = direction * info->speed;
    shot->body->width = info->size;
    shot->body->height = info->size;
    shot->body->gravityOn = false;
    shot->RefreshTransform();
    // Only the address is kept, so the origin must outlive the flight.
    shot->rangeOrigin = &origin;
    shot->range = kRange;
    shot->level = EnemyWorld::CurrentLevel();
    shot->active = true;
    return shot;
}
