#pragma once
#include "engine/math/Vec3.h"
#include <array>

namespace KestrelEngine
{
// Row-major 4x4: element (row r, column c) at r * 4 + c, translation in 3, 7 and 11. Applied to column
// vectors; sent to GL transposed. A default matrix is all zeros.
class Mat4
{
public:
    Mat4() = default;
    Mat4(const Mat4& other) = default;
    Mat4& operator=(const Mat4& other) = default;
    explicit Mat4(const std::array<float, 16>& values) : m(values) {}

    static Mat4 Identity();
    static Mat4 Translation(float x, float y, float z);
    // Rotation about z; the angle is quantised to whole degrees through the lookup tables.
    static Mat4 RotationZ(float radians);
    // Rows: side, the given up vector as it is, forward (eye - target); then the eye translation.
    static Mat4 LookAt(const Vec3& up, const Vec3& target, const Vec3& eye);

    // this = this x other.
    Mat4& operator*=(const Mat4& other);
    Mat4 operator*(const Mat4& other) const;
    bool operator==(const Mat4& other) const = default;

    float& operator[](int index) { return m[index]; }
    float operator[](int index) const { return m[index]; }
    float& At(int row, int column) { return m[row * 4 + column]; }
    float At(int row, int column) const { return m[row * 4 + column]; }
    const float* Data() const { return m.data(); }

    std::array<float, 16> m{};
};
} // namespace KestrelEngine
