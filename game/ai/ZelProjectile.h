#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Vec3.h"
#include <string>

namespace KestrelEngine
{
class RigidBody;
}

// One shot of a projectile pool. Flies straight (no gravity) while active and goes idle when it meets
// the map, a solid object of the level or the player, runs out of range, or its level is left.
class ZelProjectile : public KestrelEngine::GameObject
{
public:
    static constexpr float kDepthOffset = 0.2f;

    // Inactive, with its body and box; no texture path means the engine's white disc.
    ZelProjectile(std::string vertexShaderPath, std::string fragmentShaderPath,
                  const std::string& texturePath);

    void Update() override;
    void Deactivate() { active = false; }

    // Where the range is measured from: the shooter's live position; null until first fired.
    const KestrelEngine::Vec3* rangeOrigin = nullptr;
    float range = 0.0f;
    // The level the shot was fired in.
    int level = -1;
    KestrelEngine::RigidBody* body = nullptr;

private:
    bool HitsMap() const;
    bool HitsLevelBody() const;
    bool HitsPlayer() const;
    bool OutOfRange() const;
};
