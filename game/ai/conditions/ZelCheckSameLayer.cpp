/*
 * Condition that succeeds when a player exists and stands at exactly the enemy's depth.
 */
#include "game/ai/conditions/ZelCheckSameLayer.h"
#include "engine/core/Transform.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"
#include <utility>

using namespace KestrelEngine;
using namespace EnemyWorld;

// enemyZ is bound here as a reference to the depth in the owner's transform, not stored as a
// number.
ZelCheckSameLayer::ZelCheckSameLayer(ZelComposite* parentNode, GameObject* ownerObject,
                                     std::shared_ptr<ZelEnemyData> record)
    : ZelLeafOf(parentNode, ownerObject, std::move(record)), enemyZ(TransformOf(ownerObject).position.z)
{
}

bool ZelCheckSameLayer::Run()
{
    // The comparison is exact, so depths differing by any float step count as different layers.
    return Player() != nullptr && PlayerPosition().z == enemyZ;
}
