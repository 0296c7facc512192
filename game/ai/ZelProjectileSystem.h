#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include <string>
#include <vector>

class ZelProjectile;
struct ZelProjectileInfo;

// A fixed pool of shots on the shooting enemy. The shots belong to the entity manager.
class ZelProjectileSystem : public KestrelEngine::Component
{
public:
    static constexpr float kRange = 400.0f;

    // count shots with the texture (the engine's white disc for an empty path); unused is not read.
    ZelProjectileSystem(int count, float speed, float size, int unused, const std::string& texturePath);

    // The first idle shot, or null with every shot in flight.
    ZelProjectile* FirstIdle() const;
    // Sends the first idle shot from the muzzle towards the target (along the facing when the two
    // coincide), its range measured from the live origin. Null when every shot is in flight.
    ZelProjectile* Fire(const KestrelEngine::Vec3& muzzle, const KestrelEngine::Vec3& target,
                        const KestrelEngine::Vec3& origin, bool facingRight);

    std::vector<ZelProjectile*> pool;
    ZelProjectileInfo* info = nullptr;
};
