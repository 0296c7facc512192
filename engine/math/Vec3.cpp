/*
 * Implements the Vec3 operations that are defined outside the class: in-place addition and
 * subtraction, the cross product, the length, normalisation, a near-zero test and a view-cone
 * test. IsInViewCone first checks the squared distance against the range, then measures the angle
 * between the direction and the target through acos.
 */
#include "engine/math/Vec3.h"
#include "engine/math/MathTables.h"
#include <algorithm>
#include <cmath>

namespace KestrelEngine
{
Vec3& Vec3::operator+=(const Vec3& other)
{
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
}

Vec3& Vec3::operator-=(const Vec3& other)
{
    x -= other.x;
    y -= other.y;
    z -= other.z;
    return *this;
}

Vec3 Vec3::Cross(const Vec3& other) const
{
    // Right-handed cross product: for example (1,0,0) crossed with (0,1,0) gives (0,0,1).
    return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
}

float Vec3::Length() const
{
    return std::sqrt(LengthSquared());
}

Vec3 Vec3::Normalized() const
{
    const float length = Length();
    // Only an exactly zero length is caught; a tiny nonzero length still divides.
    if (length == 0.0f)
    {
        return *this;
    }
    return *this / length;
}

bool Vec3::IsZero() const
{
    constexpr float epsilon = 0.00001f;
    return std::fabs(x) <= epsilon && std::fabs(y) <= epsilon && std::fabs(z) <= epsilon;
}

bool Vec3::IsInViewCone(const Vec3& direction, const Vec3& target, float range, float maxAngleDegrees) const
{
    const Vec3 toTarget = target - *this;
    const float distanceSquared = toTarget.LengthSquared();
    // The comparison is negated so that a NaN distance fails, and a target exactly at range is
    // out. Squaring the range makes a negative range act like its absolute value.
    if (!(range * range > distanceSquared))
    {
        return false;
    }
    const float lengths = toTarget.Length() * direction.Length();
    float angle = 0.0f;
    // A zero-length direction, or a target on the eye, leaves the angle at 0, so such a target is
    // in view whenever maxAngleDegrees is above 0.
    if (lengths != 0.0f)
    {
        // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
        const float cosine = std::clamp(toTarget.Dot(direction) / lengths, -1.0f, 1.0f);
        angle = std::acos(cosine);
    }
    return maxAngleDegrees > angle * kRadiansToDegrees;
}
} // namespace KestrelEngine
