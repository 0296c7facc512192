#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include "engine/math/Vec3.h"
#include <vector>

namespace KestrelEngine
{
class Transform;

// Drives a moving platform round a closed route: points the owner's velocity at the current waypoint
// at a fixed speed and, once the owner is within the arrival radius, turns to the next one. Only the
// velocity is set; the owner's body does the moving and carries its riders. Registered as "Waypoint".
class WaypointLogic : public Component, public ISerializable
{
public:
    // Binds to the owner's Transform.
    void Init() override;
    void Update() override;
    // The "Waypoint" panel; false when its "Remove Component" button deleted this component.
    bool Inspect(GameObject* object) override;

    // Speed, a count, then that many x y z triples, appended to the route. Stops at the first read
    // that fails, so a corrupt count adds no made-up waypoints.
    void Deserialize(Serializer& serializer) override;
    // No writing serializer exists yet; nothing is written.
    void Serialize(Serializer& serializer) override;

    // The owner's; not owned.
    Transform* transform = nullptr;
    std::vector<Vec3> waypoints;
    int current = 0;
    // World units per second.
    float speed = 0.0f;
    float arrivalRadius = 5.0f;

private:
    void InspectWaypoint(std::size_t index);
    void InspectAdder();
};
} // namespace KestrelEngine
