/*
 * Condition that succeeds while the enemy still has a current waypoint more than 3 units away.
 */
#include "game/ai/conditions/ZelCheckWayPoint.h"
#include "engine/core/Transform.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"
#include <utility>

using namespace KestrelEngine;
using namespace EnemyWorld;

ZelCheckWayPoint::ZelCheckWayPoint(ZelComposite* parentNode, GameObject* ownerObject,
                                   std::shared_ptr<ZelEnemyData> record)
    : ZelLeafOf(parentNode, ownerObject, std::move(record)), position(TransformOf(ownerObject).position)
{
}

bool ZelCheckWayPoint::Run()
{
    const Vec3* waypoint = data->CurrentWaypoint();
    // For example, an offset of (2, 2, 0) gives 8, which is not above 9, so the enemy counts as
    // arrived; a missing waypoint also fails.
    return waypoint != nullptr && (position - *waypoint).LengthSquared() > kArrivedSquared;
}
