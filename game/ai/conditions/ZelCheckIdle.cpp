/*
 * Condition that answers the enemy record's idle flag unchanged.
 */
#include "game/ai/conditions/ZelCheckIdle.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelCheckIdle::Run()
{
    return data->idle;
}
