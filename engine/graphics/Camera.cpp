/*
 * Keeps the eye for every draw. The projection is fixed at construction, and the view is rebuilt
 * from the position each frame through the pixel scale matrix. Gliding moves for x, y and zoom use
 * the capped frame time.
 */
#include "engine/graphics/Camera.h"
#include "engine/core/GameEngine.h"
#include "engine/core/Transform.h"
#include <algorithm>
#include <cmath>

namespace KestrelEngine
{
namespace
{
// The longest step Follow takes, as a multiple of the remaining distance. Below 2 every pass lands
// closer than it started, so the overshoot-and-return always dies out.
constexpr float kMaxStepOverDistance = 1.5f;
constexpr float kZoomSnap = 0.05f;
} // namespace

Mat4 Camera::MakeProjection(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane)
{
    // t is the tangent of half the field of view in radians. At 45 degrees t is about 0.414, so
    // p[5] is about 2.41.
    const float t = std::tan(fieldOfViewDegrees * 0.017453292f * 0.5f);
    Mat4 p;
    p[0] = 1.0f / (aspect * t);
    p[5] = 1.0f / t;
    p[10] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    p[11] = -1.0f;
    p[14] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    return p;
}

Camera::Camera()
{
    const GameEngine* engine = GameEngine::GetInstance();
    // A zero height falls back to a square aspect.
    const float aspect =
        engine->height > 0 ? static_cast<float>(engine->width) / static_cast<float>(engine->height) : 1.0f;
    projection = MakeProjection(fieldOfView, aspect, nearPlane, farPlane);
}

void Camera::Update()
{
    const Mat4& s = Transform::pixelScaleMatrix;
    const Vec3 p = -position;
    // Example: position (300, 0, 1.2) in a 600-pixel-high window gives a view translation of
    // (-0.5, 0, -1.2), since z is scaled by 1.
    view = Mat4::Translation(s[0] * p.x + s[1] * p.y + s[2] * p.z + s[3],
                             s[4] * p.x + s[5] * p.y + s[6] * p.z + s[7],
                             s[8] * p.x + s[9] * p.y + s[10] * p.z + s[11]);
}

void Camera::Follow(const Vec3& target, const Vec3& speed, float threshold, float zOffset)
{
    const float dx = target.x - position.x;
    const float dy = target.y - position.y;
    const float distanceSquared = dx * dx + dy * dy;
    // The positive-distance test keeps the division below from running at zero distance when the
    // threshold is 0.
    if (distanceSquared >= threshold * threshold && distanceSquared > 0.0f)
    {
        const float distance = std::sqrt(distanceSquared);
        const float s = ClampedFrameDelta();
        // Speeds for x and y scale the unit direction separately, so unequal speeds bend the path.
        float stepX = s * (dx / distance) * speed.x;
        float stepY = s * (dy / distance) * speed.y;
        const float step = std::sqrt(stepX * stepX + stepY * stepY);
        const float maxStep = kMaxStepOverDistance * distance;
        // Example: a distance of 100, a speed of 4000 and 0.05 s give a step of 200, which is cut
        // to 150. The camera overshoots by 50 and comes back on the next pass.
        if (step > maxStep)
        {
            stepX *= maxStep / step;
            stepY *= maxStep / step;
        }
        position.x += stepX;
        position.y += stepY;
    }
    StepZoom(target.z, speed.z, zOffset);
}

bool Camera::StepZoom(float targetZ, float speed, float offset)
{
    const float diff = position.z - offset - targetZ;
    if (std::fabs(diff) < kZoomSnap)
    {
        position.z = targetZ + offset;
        return true;
    }
    // The camera moves at a fixed rate toward the target, not by a fraction of the gap.
    position.z += ClampedFrameDelta() * speed * (diff > 0.0f ? -1.0f : 1.0f);
    return false;
}
} // namespace KestrelEngine
