/*
 * Resolves one body against the level's other bodies and keeps bodies out of a tile layer. Resolve
 * visits the other bodies in ascending index order: either all of them, or the BodyGrid's
 * candidates plus any bodies added after the grid was built, followed by UndoFarContacts for the
 * bodies it skipped. Each visit either undoes an earlier contact (the last-toucher mark and the
 * rider link) or, on a hit at the same depth, presses floor switches with crates, stacks, parents
 * a rider and, between two dynamic bodies, applies impulse, friction and position correction.
 * KeepOutOfLayer is the separate map step for bodies on the layer's depth.
 */
#include "game/states/ZelObjectCollisions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyGrid.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/Manifold.h"
#include "engine/physics/Map.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelSoundManager.h"
#include "game/objects/ZelSwitchLogic.h"
#include <algorithm>
#include <cmath>

using namespace KestrelEngine;

namespace
{
constexpr float kDepthTolerance = 1e-5f;

float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Transform& TransformOf(const RigidBody& body)
{
    return *body.owner->GetComponent<Transform>();
}

// A crate on a floor switch presses it (again every frame); the click sounds only for a new press of a
// switch whose door is there.
void PressWithCrate(const GameObject& crate, ZelSwitchLogic* floor)
{
    if (crate.objectName != "Crate" || floor == nullptr || !floor->IsFloor())
    {
        return;
    }
    // presser is still null only on a new press, so the click sounds once per press.
    if (floor->target != nullptr && floor->target->active && floor->presser == nullptr)
    {
        ZelSoundManager::GetInstance()->Play("FloorSwitch");
    }
    // Set again every frame, which keeps the box current for the overlap release in the
    // interaction pass.
    floor->presser = crate.GetComponent<BoundingBox>();
}
bool MovesOnLayer(const RigidBody* body, const Map& layer)
{
    return body != nullptr && body->owner != nullptr && body->owner->active && body->enabled &&
           std::fabs(TransformOf(*body).position.z - layer.z) <= kDepthTolerance;
}
} // namespace

void ZelObjectCollisions::KeepOutOfLayer(const Map& layer, RigidBody* player,
                                         const std::vector<RigidBody*>& bodies)
{
    // The player is kept out whatever its flags; other bodies only when they are dynamicStack.
    if (MovesOnLayer(player, layer))
    {
        layer.KeepOut(*player);
    }
    for (RigidBody* body : bodies)
    {
        if (MovesOnLayer(body, layer) && body->dynamicStack)
        {
            layer.KeepOut(*body);
        }
    }
}

// Inlined: with few bodies the pass is this call per pair.
[[gnu::always_inline]] inline void ZelObjectCollisions::Visit(RigidBody& a, RigidBody* c)
{
    // A body never collides with itself, and missing or inactive bodies are skipped entirely.
    if (c == &a || c == nullptr || c->owner == nullptr || !c->owner->active)
    {
        return;
    }
    const Manifold m = ComputeManifold(a, *c);
    if (!m.hit)
    {
        Miss(a, *c);
    }
    else if (std::fabs(TransformOf(a).position.z - TransformOf(*c).position.z) <= kDepthTolerance)
    {
        Hit(a, *c, m);
    }
}

void ZelObjectCollisions::Resolve(RigidBody& a, const std::vector<RigidBody*>& bodies)
{
    if (a.owner == nullptr)
    {
        return;
    }
    for (std::size_t i = 0; i < bodies.size(); ++i)
    {
        Visit(a, bodies[i]);
    }
}

void ZelObjectCollisions::Resolve(RigidBody& a, const std::vector<RigidBody*>& bodies, BodyGrid& grid)
{
    if (a.owner == nullptr)
    {
        return;
    }
    // The grid is refreshed before it is queried. The static buffer is reused across calls and
    // refilled by Candidates.
    grid.Refresh(bodies);
    static std::vector<uint32_t> near;
    // When the grid cannot answer, the full pass runs instead.
    if (!grid.Candidates(a, near))
    {
        Resolve(a, bodies);
        return;
    }
    // Ascending, as the full pass meets them: the order of hits decides where a ends up.
    for (uint32_t i : near)
    {
        // Ids from the grid past the current list size are ignored.
        if (i < bodies.size())
        {
            Visit(a, bodies[i]);
        }
    }
    // Bodies added after the grid was built are not in its cells, so each one is visited directly.
    for (std::size_t i = grid.BuiltSize(); i < bodies.size(); ++i)
    {
        Visit(a, bodies[i]);
    }
    UndoFarContacts(a, bodies, grid);
}

// A miss only clears a as c's last toucher and takes a off c's riders; both touch c alone, so doing it
// after the near bodies changes nothing. The grid lists the only bodies where either can apply.
void ZelObjectCollisions::UndoFarContacts(RigidBody& a, const std::vector<RigidBody*>& bodies,
                                          const BodyGrid& grid)
{
    const auto missed = [&](std::size_t i) -> RigidBody*
    {
        // Candidates were already visited, so they are not undone a second time.
        if (i >= bodies.size() || grid.WasCandidate(i))
        {
            return nullptr;
        }
        RigidBody* c = bodies[i];
        return c != &a && c != nullptr && c->owner != nullptr && c->owner->active ? c : nullptr;
    };
    static std::vector<uint32_t> listed;
    // The listed buffer is reused for both queries; each call refills it.
    grid.TouchedBy(&a, listed);
    for (uint32_t i : listed)
    {
        if (RigidBody* c = missed(i); c != nullptr && c->lastToucher == &a)
        {
            c->lastToucher = nullptr;
        }
    }
    grid.CarriersOf(&TransformOf(a), listed);
    for (uint32_t i : listed)
    {
        if (RigidBody* c = missed(i); c != nullptr)
        {
            Miss(a, *c);
        }
    }
}

void ZelObjectCollisions::Miss(RigidBody& a, RigidBody& c)
{
    if (c.lastToucher == &a)
    {
        c.lastToucher = nullptr;
    }
    Transform& carrier = TransformOf(c);
    if (c.parentBehavior && !carrier.riders.empty())
    {
        carrier.RemoveChild(&TransformOf(a));
    }
}

// Run both ways, since either body may be the crate and the other the switch.
void ZelObjectCollisions::PressFloorSwitches(RigidBody& a, RigidBody& c)
{
    PressWithCrate(*a.owner, c.owner->GetComponent<ZelSwitchLogic>());
    PressWithCrate(*c.owner, a.owner->GetComponent<ZelSwitchLogic>());
}

void ZelObjectCollisions::Hit(RigidBody& a, RigidBody& c, const Manifold& m)
{
    PressFloorSwitches(a, c);
    // a stacks on c only when c is not itself dynamic; two dynamic bodies are handled by Respond
    // instead.
    if (c.stackResponse && a.stackResponse && !c.dynamicStack)
    {
        a.ResolveStacking(c);
    }
    // Uses a's flags from the stacking just above or from earlier, so standing on c makes a its
    // rider.
    if (c.parentBehavior && (a.bodyContactFlags & kContactBottom) != 0)
    {
        TransformOf(c).AddChild(&TransformOf(a));
    }
    c.lastToucher = &a;
    if (c.dynamicStack && a.dynamicStack && c.stackResponse && a.stackResponse)
    {
        Respond(a, c, m);
    }
}

void ZelObjectCollisions::Respond(RigidBody& a, RigidBody& c, const Manifold& m)
{
    const float inverseMassSum = a.inverseMass + c.inverseMass;
    // Two immovable bodies (or broken masses) have no response: no 0 / 0 into the positions.
    if (!(inverseMassSum > 0.0f) || !std::isfinite(inverseMassSum))
    {
        return;
    }
    Transform& ta = TransformOf(a);
    Transform& tc = TransformOf(c);
    const Vec3& n = m.normal;
    // rv <= 0 means the bodies are not separating along n. For example, inverse masses 1 and 1, rv
    // = -4 and e = 0.5 give j = 1.5 * 4 / 2 = 3: a receives -3n and c receives +3n, and a static
    // body is skipped.
    const float rv = Dot(tc.velocity - ta.velocity, n);
    float j = 0.0f;
    Vec3 impulse;
    if (rv <= 0.0f)
    {
        const float e = std::min(a.restitution, c.restitution);
        j = -(1.0f + e) * rv / inverseMassSum;
        impulse = n * j;
        if (!a.isStatic)
        {
            a.ApplyImpulse(-impulse);
        }
        if (!c.isStatic)
        {
            c.ApplyImpulse(impulse);
        }
    }
    // Runs even when the bodies separate, with a zero impulse and j = 0.
    RigidBody::ApplyFrictionImpulse(a, a.staticFriction, a.dynamicFriction, c, c.staticFriction,
                                    c.dynamicFriction, impulse, j);
    // Only the penetration beyond the slop is corrected, shared by inverse mass: the lighter body
    // moves more, and a body with zero inverse mass does not move.
    const float k = std::max(m.penetration - kPenetrationSlop, 0.0f) / inverseMassSum * kCorrectionShare;
    ta.position -= n * (k * a.inverseMass);
    tc.position += n * (k * c.inverseMass);
}
