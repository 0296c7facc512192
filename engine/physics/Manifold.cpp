/*
 * ComputeManifold finds how two bodies' boxes overlap. Both bodies must be enabled, must have
 * boxes and must sit at the same z within a tolerance. The edges are first normalised and tested
 * for overlap. Penetration on each axis then comes from half-extents minus the centre distance.
 * The axis with the smaller penetration gives the normal, which points from a toward b.
 */
#include "engine/physics/Manifold.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/RigidBody.h"
#include <cmath>
#include <utility>

namespace KestrelEngine
{
namespace
{
constexpr float kDepthTolerance = 1e-5f;

struct Interval2
{
    float left, right, bottom, top;
};

// A box whose edges were written inverted still spans the same region.
Interval2 ProperEdges(const BoundingBox& box)
{
    Interval2 edges{box.left, box.right, box.bottom, box.top};
    if (edges.left > edges.right)
    {
        std::swap(edges.left, edges.right);
    }
    if (edges.bottom > edges.top)
    {
        std::swap(edges.bottom, edges.top);
    }
    return edges;
}

bool SameDepth(const RigidBody& a, const RigidBody& b)
{
    const Transform* ta = a.OwnerTransform();
    const Transform* tb = b.OwnerTransform();
    // Bodies without an owner transform never collide.
    return ta != nullptr && tb != nullptr && std::fabs(ta->position.z - tb->position.z) <= kDepthTolerance;
}
} // namespace

Manifold ComputeManifold(const RigidBody& a, const RigidBody& b)
{
    Manifold none;
    if (!a.enabled || !b.enabled || a.box == nullptr || b.box == nullptr || !SameDepth(a, b))
    {
        return none;
    }
    const Interval2 ea = ProperEdges(*a.box);
    const Interval2 eb = ProperEdges(*b.box);
    // Edges that only touch pass this test, but they give zero penetration below and are rejected
    // there.
    if (eb.left > ea.right || eb.bottom > ea.top || ea.left > eb.right || ea.bottom > eb.top)
    {
        return none;
    }
    // d points from a's centre to b's centre, which fixes the sign of the normal.
    const Vec3 d = b.box->Centre() - a.box->Centre();
    const float px = (eb.right - eb.left) * 0.5f + (ea.right - ea.left) * 0.5f - std::fabs(d.x);
    if (px <= 0.0f)
    {
        return none;
    }
    const float py = (eb.top - eb.bottom) * 0.5f + (ea.top - ea.bottom) * 0.5f - std::fabs(d.y);
    if (py <= 0.0f)
    {
        return none;
    }
    Manifold result;
    result.hit = true;
    // The shallower axis wins, and ties go to y: with px 2 and py 5 the normal is (±1, 0, 0) and
    // the penetration is 2.
    if (py > px)
    {
        // Equal centres on x give +1.
        result.normal = Vec3(d.x < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f);
        result.penetration = px;
    }
    else
    {
        result.normal = Vec3(0.0f, d.y < 0.0f ? -1.0f : 1.0f, 0.0f);
        result.penetration = py;
    }
    return result;
}
} // namespace KestrelEngine
