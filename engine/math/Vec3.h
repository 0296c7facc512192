#pragma once

namespace KestrelEngine
{
// Three floats; positions and sizes in pixels, directions, colours.
struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z) : x(x), y(y), z(z) {}

    Vec3 operator+(const Vec3& other) const { return {x + other.x, y + other.y, z + other.z}; }
    Vec3 operator-(const Vec3& other) const { return {x - other.x, y - other.y, z - other.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(const Vec3& other);
    Vec3& operator-=(const Vec3& other);
    bool operator==(const Vec3& other) const = default;

    float Dot(const Vec3& other) const { return x * other.x + y * other.y + z * other.z; }
    Vec3 Cross(const Vec3& other) const;
    float LengthSquared() const { return Dot(*this); }
    float Length() const;
    // Unit vector along this one; the zero vector stays zero.
    Vec3 Normalized() const;

    // Every component within 1e-5 of zero.
    bool IsZero() const;
    // This is the eye: the target is closer than range and less than maxAngleDegrees off direction.
    bool IsInViewCone(const Vec3& direction, const Vec3& target, float range, float maxAngleDegrees) const;
};
} // namespace KestrelEngine
