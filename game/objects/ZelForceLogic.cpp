/*
 * Pushes along a fixed direction, with a strength that grows with distance from a source point.
 * The source point lies on the edge of the box opposite the direction. Init makes sure the owner
 * has a body and caches the owner's box. Deserialize reads the direction's x, y and z and then the
 * strength. Without a box, both SourcePoint and PushAt return a zero vector.
 */
#include "game/objects/ZelForceLogic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serializer.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/RigidBody.h"
#include <cmath>

using namespace KestrelEngine;

void ZelForceLogic::Init()
{
    if (owner == nullptr)
    {
        return;
    }
    if (!owner->HasComponent<RigidBody>())
    {
        owner->AddComponent<RigidBody>();
    }
    // Cached once; a box added to the owner after Init is not seen.
    box = owner->GetComponent<BoundingBox>();
}

void ZelForceLogic::Deserialize(Serializer& serializer)
{
    serializer.ReadFloat(direction.x);
    serializer.ReadFloat(direction.y);
    serializer.ReadFloat(direction.z);
    serializer.ReadFloat(strength);
}

Vec3 ZelForceLogic::SourcePoint() const
{
    if (box == nullptr)
    {
        return Vec3();
    }
    const Vec3& centre = box->Centre();
    Vec3 source = centre;
    if (direction.x != 0.0f)
    {
        // The source sits on the edge facing away from the push. For example, direction x 1,
        // centre x 5 and width 4 give a source x of 3.
        source.x = centre.x + (direction.x > 0.0f ? -box->width / 2 : box->width / 2);
    }
    if (direction.y != 0.0f)
    {
        source.y = centre.y + (direction.y > 0.0f ? -box->height / 2 : box->height / 2);
    }
    return source;
}

Vec3 ZelForceLogic::PushAt(const Vec3& position) const
{
    if (box == nullptr)
    {
        return Vec3();
    }
    const Vec3 d = position - SourcePoint();
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The push is not normalised and grows linearly with distance. For example, direction (1, 0,
    // 0), distance 2 and strength 3 give (6, 0, 0).
    return direction * (distance * strength);
}
