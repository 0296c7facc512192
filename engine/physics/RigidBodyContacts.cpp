// The contact operations of RigidBody: side probes, stacking and the two friction responses.
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/RigidBody.h"
#include <cmath>

namespace KestrelEngine
{
namespace
{
constexpr float kNearZero = 1e-5f;
// Speeds below √5 ≈ 2.24 units per second count as resting in ApplyFriction.
constexpr float kRestSpeedSquared = 5.0f;
constexpr float kFrictionForceFactor = 9.8f * 300.0f;
// A body set on another sinks one unit into it, so its bottom probes stay inside.
constexpr float kStackOverlap = 1.0f;

// Each axis must be within kNearZero on its own.
bool NearZero(const Vec3& v)
{
    return std::fabs(v.x) <= kNearZero && std::fabs(v.y) <= kNearZero && std::fabs(v.z) <= kNearZero;
}

float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// This reads the owner's BoundingBox component, not the body's box pointer; the result is null
// without an owner or box.
const BoundingBox* BoxOf(const RigidBody& body)
{
    return body.owner != nullptr ? body.owner->GetComponent<BoundingBox>() : nullptr;
}
} // namespace

int RigidBody::ProbeContacts(const RigidBody& other) const
{
    const BoundingBox* otherBox = BoxOf(other);
    const Transform* transform = OwnerTransform();
    // A disabled body on either side, or a missing box or Transform, means no contact.
    if (!enabled || !other.enabled || otherBox == nullptr || transform == nullptr)
    {
        return 0;
    }
    const float w = GetWidth();
    const float h = GetHeight();
    const float x = transform->position.x;
    const float y = transform->position.y;
    auto inside = [otherBox](float px, float py)
    { return BoundingBox::ContainsPoint(Vec3(px, py, 0.0f), *otherBox); };
    int flags = 0;
    // Eight probe points around this body's rectangle, centred on its Transform position, are
    // tested against the other's box. With w 40 and h 20 at (100, 50), the top probes are (90, 60)
    // and (110, 60) and the right probes are (120, 55) and (120, 45).
    if (inside(x - w / 4, y + h / 2) || inside(x + w / 4, y + h / 2))
    {
        flags |= kContactTop;
    }
    if (inside(x + w / 2, y + h / 4) || inside(x + w / 2, y - h / 4))
    {
        flags |= kContactRight;
    }
    if (inside(x - w / 4, y - h / 2) || inside(x + w / 4, y - h / 2))
    {
        flags |= kContactBottom;
    }
    if (inside(x - w / 2, y + h / 4) || inside(x - w / 2, y - h / 4))
    {
        flags |= kContactLeft;
    }
    return flags;
}

int RigidBody::ResolveStacking(RigidBody& other)
{
    Transform* self = OwnerTransform();
    const Transform* base = other.OwnerTransform();
    if (!enabled || !other.enabled || self == nullptr || base == nullptr)
    {
        return 0;
    }
    const int flags = ProbeContacts(other);
    const BoundingBox* otherBox = BoxOf(other);
    const float ox = otherBox != nullptr ? otherBox->offsetX : 0.0f;
    const float oy = otherBox != nullptr ? otherBox->offsetY : 0.0f;
    const float wA = GetWidth();
    const float hA = GetHeight();
    const float wB = other.GetWidth();
    const float hB = other.GetHeight();
    const bool top = (flags & kContactTop) != 0;
    const bool bottom = (flags & kContactBottom) != 0;
    // An axis moves only when one side of it is probed. With both top and bottom set, or both left
    // and right, that axis is left alone.
    if (top && !bottom)
    {
        // On a top contact, this body goes under the other, shifted by the box's y offset. With
        // base y 100, hB 20, hA 10 and oy 0, the new y is 100 − 10 − 5 = 85.
        self->position.y = base->position.y - hB / 2 - hA / 2 + oy;
        self->velocity.y = 0.0f;
    }
    else if (bottom && !top)
    {
        // On a bottom contact, this body rests on top. With the same sizes, it goes to 100 + 10 +
        // 5 − 1 = 114.
        self->position.y = base->position.y + hB / 2 + hA / 2 - kStackOverlap + oy;
        self->velocity.y = 0.0f;
    }
    const bool right = (flags & kContactRight) != 0;
    const bool left = (flags & kContactLeft) != 0;
    if (right && !left)
    {
        // A right contact puts this body to the other's left, and a left contact to its right,
        // with no overlap.
        self->position.x = base->position.x - wB / 2 - wA / 2 + ox;
        self->velocity.x = 0.0f;
    }
    else if (left && !right)
    {
        self->position.x = base->position.x + wB / 2 + wA / 2 + ox;
        self->velocity.x = 0.0f;
    }
    // Both bodies receive this pair's flags, which describe this body's sides. They replace
    // earlier flags, so the last pair processed wins.
    other.bodyContactFlags = flags;
    bodyContactFlags = flags;
    return flags;
}

void RigidBody::ApplyFriction(float coefficient)
{
    Transform* transform = OwnerTransform();
    if (transform == nullptr || NearZero(transform->velocity))
    {
        return;
    }
    Vec3& velocity = transform->velocity;
    // This snap to rest applies to static bodies too.
    if (Dot(velocity, velocity) < kRestSpeedSquared)
    {
        velocity = Vec3();
        return;
    }
    if (isStatic)
    {
        return;
    }
    // The force becomes velocity at the next Update, over one frame. Where that would carry a slow body
    // past zero it would slide back and forth for ever: stop it instead.
    const float frameChange = mass * coefficient * kFrictionForceFactor * ClampedFrameDelta() * inverseMass;
    // With mass 1, coefficient 0.5 and a 1/60 s step, frameChange is 0.5 × 2940 / 60 = 24.5. An x
    // speed of 20 stops at once, while 30 moving right gets a force of −1470.
    if (velocity.x != 0.0f && std::fabs(velocity.x) <= frameChange)
    {
        velocity.x = 0.0f;
        return;
    }
    // Only x motion is opposed; y is left to gravity and contacts.
    const float s = velocity.x > 0.0f ? -1.0f : 1.0f;
    force.x += s * mass * coefficient * kFrictionForceFactor;
}

void RigidBody::ApplyFrictionImpulse(RigidBody& a, float staticA, float dynamicA, RigidBody& b, float staticB,
                                     float dynamicB, const Vec3& normal, float j)
{
    const Transform* ta = a.OwnerTransform();
    const Transform* tb = b.OwnerTransform();
    if (ta == nullptr || tb == nullptr)
    {
        return;
    }
    // This is the velocity of b relative to a. Removing its normal part leaves the sliding
    // direction, which needs normal to have unit length.
    const Vec3 rv = tb->velocity - ta->velocity;
    if (NearZero(rv))
    {
        return;
    }
    Vec3 tangent = rv - normal * Dot(rv, normal);
    if (NearZero(tangent))
    {
        return;
    }
    tangent = tangent / std::sqrt(Dot(tangent, tangent));
    const float inverseMassSum = a.inverseMass + b.inverseMass;
    // Two immovable bodies: no impulse can change anything.
    if (std::fabs(inverseMassSum) <= kNearZero)
    {
        return;
    }
    // This impulse would cancel the tangential relative speed completely.
    const float jt = -Dot(rv, tangent) / inverseMassSum;
    if (std::fabs(jt) <= kNearZero)
    {
        return;
    }
    Vec3 impulse;
    // If that impulse fits within j times the combined static coefficient, sliding stops outright;
    // otherwise a fixed impulse of j times the combined dynamic coefficient acts against the
    // tangent. For example, static coefficients of 0.9 and 0.9 combine to √1.62 ≈ 1.27, so with j
    // = 10 the limit is 12.7.
    if (std::fabs(jt) < j * std::sqrt(staticA * staticA + staticB * staticB))
    {
        impulse = tangent * jt;
    }
    else
    {
        impulse = tangent * (-j * std::sqrt(dynamicA * dynamicA + dynamicB * dynamicB));
    }
    // The impulses are equal and opposite. Static bodies are skipped here because ApplyImpulse
    // does not check isStatic.
    if (!a.isStatic)
    {
        a.ApplyImpulse(-impulse);
    }
    if (!b.isStatic)
    {
        b.ApplyImpulse(impulse);
    }
}
} // namespace KestrelEngine
