/*
 * Condition that succeeds, and marks the player spotted, when the player is ahead along the sight
 * direction and inside a box of half the enemy's width and height.
 */
#include "game/ai/conditions/ZelCheckPushPlayer.h"
#include "engine/core/Transform.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"
#include <cmath>

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelCheckPushPlayer::Run()
{
    if (Player() == nullptr)
    {
        return false;
    }
    const Transform& self = TransformOf(owner);
    const Vec3 d = PlayerPosition() - self.position;
    // A dot product of zero, with the player exactly beside the enemy, fails this test, and so
    // does a NaN.
    if (!(d.Dot(data->sight) > 0.0f))
    {
        return false;
    }
    // For example, a scale of 60 by 80 accepts the player within 30 in x and 40 in y.
    if (std::fabs(d.x) < 0.5f * self.scale.x && std::fabs(d.y) < 0.5f * self.scale.y)
    {
        data->spotted = true;
        return true;
    }
    return false;
}
