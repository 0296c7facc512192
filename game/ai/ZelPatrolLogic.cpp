/*
 * Reads a patrol route and, on each update, steers the owner towards the current waypoint at a
 * fixed speed. Once the owner is inside the arrival radius, the target moves back and forth along
 * the list.
 */
#include "game/ai/ZelPatrolLogic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serializer.h"
#include "engine/core/Transform.h"
#include <algorithm>

using namespace KestrelEngine;

void ZelPatrolLogic::Deserialize(Serializer& serializer)
{
    serializer.ReadFloat(speed);
    int count = 0;
    serializer.ReadInt(count);
    // The count is not trusted: reading stops at the first waypoint the file does not hold.
    for (int i = 0; i < count && serializer.IsGood(); ++i)
    {
        auto waypoint = std::make_unique<ZelWaypoint>();
        waypoint->Deserialize(serializer);
        waypoints.push_back(std::move(waypoint));
    }
}

void ZelPatrolLogic::Update()
{
    if (waypoints.empty() || owner == nullptr)
    {
        return;
    }
    // Keeps the index valid if the route shrank; with 3 waypoints an index of 5 becomes 2.
    index = std::clamp<int64_t>(index, 0, static_cast<int64_t>(waypoints.size()) - 1);
    Transform* self = owner->GetComponent<Transform>();
    const Vec3 d = waypoints[static_cast<std::size_t>(index)]->position - self->position;
    if (d.LengthSquared() > arrivalRadius * arrivalRadius)
    {
        // Velocity is only written while away from the target; on arrival it keeps its last value.
        self->velocity = d.Normalized() * speed;
        return;
    }
    NextTarget();
}

// At an end only the direction flips, so with 3 waypoints the targets run 0,1,2,2,1,0,0,1.
void ZelPatrolLogic::NextTarget()
{
    const auto last = static_cast<int64_t>(waypoints.size()) - 1;
    if (forward)
    {
        if (index == last)
        {
            forward = false;
        }
        else
        {
            ++index;
        }
    }
    else if (index > 0)
    {
        --index;
    }
    else
    {
        forward = true;
    }
}
