/*
 * Condition that succeeds when the owner's rigid body reports a map contact on its left or right
 * side; contacts reported under any other bits are ignored.
 */
#include "game/ai/conditions/ZelCheckMapCollision.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelCheckMapCollision::Run()
{
    return (MapContacts(owner->GetComponent<RigidBody>()) & (kContactLeft | kContactRight)) != 0;
}
