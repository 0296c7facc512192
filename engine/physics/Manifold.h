#pragma once
#include "engine/math/Vec3.h"

namespace KestrelEngine
{
class RigidBody;

// Overlap of two bodies' boxes along the axis of least penetration.
struct Manifold
{
    // Unit axis from the first body towards the second; zero without a hit.
    Vec3 normal;
    float penetration = 0.0f;
    bool hit = false;
};

// Boxes that only touch do not hit; bodies at different depths, disabled bodies and bodies without a
// box never hit. A tie between the axes goes to y.
Manifold ComputeManifold(const RigidBody& a, const RigidBody& b);
} // namespace KestrelEngine
