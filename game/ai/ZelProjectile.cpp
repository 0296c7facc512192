/*
 * A pooled shot. It is built inactive with a quad mesh, a gravity-free rigid body and a texture.
 * Each update, after the base update, it tests a level change, map contact, solid level bodies,
 * the player and range. The tests stop at the first that holds, and the shot then goes idle.
 * Because of this order, a shot touching the map never reaches the player check in that update.
 */
#include "game/ai/ZelProjectile.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/Manifold.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/EnemyWorld.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayer.h"
#include <utility>

using namespace KestrelEngine;

ZelProjectile::ZelProjectile(std::string vertexShaderPath, std::string fragmentShaderPath,
                             const std::string& texturePath)
    : GameObject(std::move(vertexShaderPath), std::move(fragmentShaderPath))
{
    Mesh* mesh = GetComponent<Mesh>();
    mesh->BuildQuad();
    RefreshTransform();
    // Stays idle until a projectile system fires it.
    active = false;
    depthOffset = kDepthOffset;
    body = AddComponent<RigidBody>(this, true, true);
    body->gravityOn = false;
    body->dynamicStack = true;
    const std::string path =
        texturePath.empty() ? EnginePath(EngineKey::TextureFolder) + "White_Circle.png" : texturePath;
    mesh->SetTexture(path, kGlLinear);
}

void ZelProjectile::Update()
{
    GameObject::Update();
    // A shot left behind by a level change must not fly on in the next level.
    if (level != EnemyWorld::CurrentLevel() || HitsMap() || HitsLevelBody() || HitsPlayer() || OutOfRange())
    {
        Deactivate();
    }
}

bool ZelProjectile::HitsMap() const
{
    return EnemyWorld::MapContacts(body) != 0;
}

bool ZelProjectile::HitsLevelBody() const
{
    for (const RigidBody* other : EnemyWorld::LevelBodies())
    {
        // Shots pass enemies and what nothing stands on; an inactive object or an open door (its box
        // off) stops nothing.
        if (other == nullptr || other == body || other->owner == nullptr || !other->owner->active ||
            other->owner->objectName == "Enemy" || !other->stackResponse || other->box == nullptr ||
            !other->box->enabled)
        {
            continue;
        }
        if (ComputeManifold(*body, *other).hit)
        {
            return true;
        }
    }
    return false;
}

bool ZelProjectile::HitsPlayer() const
{
    ZelPlayer* player = EnemyWorld::Player();
    // A Gas player lets the shot pass untouched.
    if (player == nullptr || player->formIndex == PlayerForm::Gas || player->bodyRigidBody == nullptr ||
        !ComputeManifold(*body, *player->bodyRigidBody).hit)
    {
        return false;
    }
    // A player already dead is not killed again.
    if (player->formIndex == PlayerForm::Solid && player->lifeState != LifeState::Dead)
    {
        player->Kill();
    }
    return true;
}

bool ZelProjectile::OutOfRange() const
{
    // Before the first firing there is no origin, so the range never runs out.
    if (rangeOrigin == nullptr)
    {
        return false;
    }
    const Vec3& position = GetComponent<Transform>()->position;
    // Squared lengths avoid a root. With range 400, a shot exactly 400 from the origin gives
    // 160000 >= 160000 and is deactivated.
    return (position - *rangeOrigin).LengthSquared() >= range * range;
}
