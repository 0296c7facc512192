/*
 * Walks toward the record's current waypoint along x only, playing the stance's walk.
 */
#include "game/ai/actions/ZelMoveToWayPoint.h"
#include "engine/core/Transform.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"
#include <cmath>
#include <utility>

using namespace KestrelEngine;
using namespace EnemyWorld;

ZelMoveToWayPoint::ZelMoveToWayPoint(ZelComposite* parentNode, GameObject* ownerObject,
                                     std::shared_ptr<ZelEnemyData> record)
    : ZelLeafOf(parentNode, ownerObject, std::move(record)), position(TransformOf(ownerObject).position)
{
}

bool ZelMoveToWayPoint::Run()
{
    const Vec3* waypoint = data->CurrentWaypoint();
    // With no waypoint it halts and still succeeds.
    if (waypoint == nullptr)
    {
        SetVelocity(owner, Vec3());
        return true;
    }
    Play(owner, data->alert ? "AlertWalk" : "Walk");
    const float dx = waypoint->x - position.x;
    if (dx == 0.0f)
    {
        SetVelocity(owner, Vec3());
        return true;
    }
    const float vx = dx / std::fabs(dx) * data->speed;
    SetVelocity(owner, Vec3(vx, 0.0f, 0.0f));
    Mirror(owner, vx < 0.0f);
    // A negative dot means the waypoint is behind the sight. Sight (1,0,0) with a waypoint 10 to
    // the left gives -10, so sight.x flips.
    if ((*waypoint - position).Dot(data->sight) < 0.0f)
    {
        data->sight.x = -data->sight.x;
    }
    return true;
}
