/*
 * Halts the enemy, nudges it 0.1 against its sight (facing right means x -= 0.1) and sets rest
 * without restarting the timer.
 */
#include "game/ai/actions/ZelStopMovement.h"
#include "engine/core/Transform.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelStopMovement::Run()
{
    SetVelocity(owner, Vec3());
    TransformOf(owner).position.x += data->sight.x > 0.0f ? -kStepBack : kStepBack;
    data->idle = true;
    return true;
}
