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
    // Projection from the engine's configured window size; it never changes afterwards.
    Camera();

    // Rebuilds the view from the position: the frame calls it once, before the state's updates.
    void Update();
    // Glides x and y toward target (speed in px/s along the direction, from threshold px on) and z
    // toward target.z + zOffset. A step may pass the target, by at most half the distance, so the
    // camera comes back and settles whatever the speed.
    void Follow(const Vec3& target, const Vec3& speed, float threshold, float zOffset);
    // Moves z toward targetZ + offset at speed units/s; true when it snapped onto it (within 0.05).
    bool StepZoom(float targetZ, float speed, float offset);

    // The standard perspective in GL's column order.
    static Mat4 MakeProjection(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);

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
