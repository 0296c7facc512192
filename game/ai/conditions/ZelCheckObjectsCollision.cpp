/*
 * Condition that walks every body in the level and marks the enemy dead, with the death sound,
 * when an active body whose owner carries death logic deadly to the Solid form overlaps the
 * enemy's body. It returns false on every path; the dead flag is what later nodes read.
 */
#include "game/ai/conditions/ZelCheckObjectsCollision.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Manifold.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"
#include "game/objects/ZelDeathLogic.h"
#include "game/player/PlayerIds.h"
#include <vector>

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelCheckObjectsCollision::Run()
{
    // Once dead, the scan is skipped, so the death sound is not played again on later frames.
    if (data->dead)
    {
        return false;
    }
    const RigidBody* self = owner->GetComponent<RigidBody>();
    if (self == nullptr)
    {
        return false;
    }
    const std::vector<RigidBody*> bodies = LevelBodies();
    for (const RigidBody* body : bodies)
    {
        // A put-out fire lingers inactive in the list; it burns nobody.
        if (body == nullptr || body->owner == nullptr || !body->owner->active)
        {
            continue;
        }
        const ZelDeathLogic* deadly = body->owner->GetComponent<ZelDeathLogic>();
        // The loop does not stop at the first hit, so each deadly body overlapping in the same
        // frame plays the sound.
        if (deadly != nullptr && deadly->IsDeadlyTo(PlayerForm::Solid) && ComputeManifold(*body, *self).hit)
        {
            data->dead = true;
            Sound("EnemyDeath");
        }
    }
    return false;
}
