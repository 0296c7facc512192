#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include "engine/math/Vec3.h"

namespace KestrelEngine
{
class BoundingBox;
class GameObject;
} // namespace KestrelEngine

// A fan: the direction it blows and its strength. The interaction rules push a Gas player that touches
// an object named "Fan" along the direction, harder the farther it is from the fan's upwind edge.
class ZelForceLogic : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    // The fan needs a body (which brings its box): one is added when the object has none.
    void Init() override;

    // Record: direction x, y, z, strength.
    void Deserialize(KestrelEngine::Serializer& serializer) override;
    // No writing serialiser exists: nothing is written.
    void Serialize(KestrelEngine::Serializer&) override {}

    // The upwind edge point of the box: its centre moved half the box against each non-zero direction
    // component.
    KestrelEngine::Vec3 SourcePoint() const;
    // direction x (distance from the source point to position x strength); zero without a box.
    KestrelEngine::Vec3 PushAt(const KestrelEngine::Vec3& position) const;

    // A fan without a record does not push (a normalised zero vector would poison the player).
    KestrelEngine::Vec3 direction;
    KestrelEngine::BoundingBox* box = nullptr;
    float strength = 0.0f;
};
