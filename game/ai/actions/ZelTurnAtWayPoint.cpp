/*
 * Steps the record's waypoint index back and forth along the list. At each end the index holds for
 * one run while the direction turns and a rest starts. With 3 waypoints the index runs 1, 2, 2
 * (rest), 1, 0, 0 (rest), 1.
 */
#include "game/ai/actions/ZelTurnAtWayPoint.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"
#include <algorithm>
#include <cstdint>
#include <utility>

using namespace KestrelEngine;
using namespace EnemyWorld;

ZelTurnAtWayPoint::ZelTurnAtWayPoint(ZelComposite* parentNode, GameObject* ownerObject,
                                     std::shared_ptr<ZelEnemyData> record)
    : ZelLeafOf(parentNode, ownerObject, std::move(record))
{
}

bool ZelTurnAtWayPoint::Run()
{
    const auto count = static_cast<int64_t>(data->waypoints.size());
    if (count == 0)
    {
        return true;
    }
    int64_t& index = data->waypointIndex;
    // Clamping keeps the index valid if the list changed.
    index = std::clamp<int64_t>(index, 0, count - 1);
    if (forward)
    {
        if (index + 1 == count)
        {
            data->idle = true;
            forward = false;
        }
        else
        {
            ++index;
        }
    }
    else if (index != 0)
    {
        --index;
    }
    else
    {
        data->idle = true;
        forward = true;
    }
    // Publishes the index as the waypoint the move leaf walks to.
    data->currentWaypoint = index;
    return true;
}
