/*
 * Reads the position as three floats: x, then y, then z.
 */
#include "game/ai/ZelWaypoint.h"
#include "engine/core/Serializer.h"

void ZelWaypoint::Deserialize(KestrelEngine::Serializer& serializer)
{
    serializer.ReadFloat(position.x);
    serializer.ReadFloat(position.y);
    serializer.ReadFloat(position.z);
}
