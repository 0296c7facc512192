#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include "game/ai/ZelWaypoint.h"
#include <cstdint>
#include <memory>
#include <vector>

// Steers its object back and forth along a route at a fixed speed by setting its velocity; the end
// waypoint stays the target for one more frame while the direction turns.
class ZelPatrolLogic : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    void Update() override;

    // Record: speed, waypoint count, then x y z per waypoint; appends to the route.
    void Deserialize(KestrelEngine::Serializer& serializer) override;
    void Serialize(KestrelEngine::Serializer&) override {}

    std::vector<std::unique_ptr<ZelWaypoint>> waypoints;
    float speed = 0.0f;
    float arrivalRadius = 1.5f;
    bool forward = true;
    int64_t index = 0;

private:
    void NextTarget();
};
