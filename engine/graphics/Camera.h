#pragma once
#include "engine/core/Singleton.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace KestrelEngine
{
// Eye position and the view and projection every Mesh draws with.
class Camera : public Singleton<Camera>
{
public:
    Camera() = default;

    float fieldOfView = 45.0f;
    float nearPlane = 0.1f;
    float farPlane = 100.0f;
    // x, y in pixels; z is the eye's distance from the plane z = 0 in GL units.
    Vec3 position{0.0f, 0.0f, 1.2f};
    Mat4 view = Mat4::Identity();
    // Stored in GL's column order.
    Mat4 projection = Mat4::Identity();
};
} // namespace KestrelEngine
