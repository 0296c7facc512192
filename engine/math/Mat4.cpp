/*
 * Builds and multiplies row-major 4x4 matrices: identity, translation, rotation about z and a view
 * matrix, with products formed row by column.
 */
#include "engine/math/Mat4.h"
#include "engine/math/MathTables.h"

namespace KestrelEngine
{
Mat4 Mat4::Identity()
{
    Mat4 result;
    result.m[0] = result.m[5] = result.m[10] = result.m[15] = 1.0f;
    return result;
}

Mat4 Mat4::Translation(float x, float y, float z)
{
    // The translation components are written into the identity.
    Mat4 result = Identity();
    result.m[3] = x;
    result.m[7] = y;
    result.m[11] = z;
    return result;
}

Mat4 Mat4::RotationZ(float radians)
{
    const float cosine = LookupCos(radians);
    const float sine = LookupSin(radians);
    Mat4 result;
    // For column vectors this turns counter-clockwise: at 90 degrees, with the table's cosine of
    // 0, (1,0) goes to about (0,1).
    result.m[0] = cosine;
    result.m[1] = -sine;
    result.m[4] = sine;
    result.m[5] = cosine;
    result.m[10] = 1.0f;
    result.m[15] = 1.0f;
    return result;
}

Mat4 Mat4::LookAt(const Vec3& up, const Vec3& target, const Vec3& eye)
{
    const Vec3 forward = (eye - target).Normalized();
    // The world y axis, not the given up vector, decides the side vector.
    const Vec3 side = Vec3(forward.z, 0.0f, -forward.x).Normalized();
    Mat4 rotation;
    rotation.m[0] = side.x;
    rotation.m[1] = side.y;
    rotation.m[2] = side.z;
    rotation.m[4] = up.x;
    rotation.m[5] = up.y;
    rotation.m[6] = up.z;
    rotation.m[8] = forward.x;
    rotation.m[9] = forward.y;
    rotation.m[10] = forward.z;
    rotation.m[15] = 1.0f;
    // Applied to a column vector, this moves the eye to the origin first and then rotates.
    return rotation * Translation(-eye.x, -eye.y, -eye.z);
}

Mat4& Mat4::operator*=(const Mat4& other)
{
    // Built aside: other may be this matrix.
    Mat4 result;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                // Each entry is the dot product of this matrix's row with the other matrix's
                // column.
                sum += At(row, k) * other.At(k, column);
            }
            result.At(row, column) = sum;
        }
    }
    *this = result;
    return *this;
}

Mat4 Mat4::operator*(const Mat4& other) const
{
    Mat4 result = *this;
    result *= other;
    return result;
}
} // namespace KestrelEngine
