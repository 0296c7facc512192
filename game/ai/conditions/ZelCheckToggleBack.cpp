/*
 * Condition that succeeds when the player is behind the sight direction and closer than half the
 * enemy's width.
 */
#include "game/ai/conditions/ZelCheckToggleBack.h"
#include "engine/core/Transform.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelCheckToggleBack::Run()
{
    if (Player() == nullptr)
    {
        return false;
    }
    const Transform& self = TransformOf(owner);
    const Vec3 d = PlayerPosition() - self.position;
    const float reach = 0.5f * self.scale.x;
    // For example, a width of 60 gives a reach of 30, so the player must be within 30 units and on
    // the far side of the sight vector.
    return d.Dot(data->sight) < 0.0f && d.LengthSquared() < reach * reach;
}
