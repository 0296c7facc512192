/*
 * Condition that succeeds when the alert flag disagrees with whether the player is within twice
 * the enemy's height vertically.
 */
#include "game/ai/conditions/ZelCheckToggleAlert.h"
#include "engine/core/Transform.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"
#include <cmath>

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelCheckToggleAlert::Run()
{
    if (Player() == nullptr)
    {
        return false;
    }
    const Transform& self = TransformOf(owner);
    // For example, a scale.y of 50 makes a player up to 99 units above or below count as near.
    const bool near = 2.0f * self.scale.y > std::fabs(PlayerPosition().y - self.position.y);
    // True for alert but far, or calm but near.
    return data->alert != near;
}
