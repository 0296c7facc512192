/*
 * Succeeds when a rest is on and the rest timer's check passes. The timer is not consulted outside
 * a rest.
 */
#include "game/ai/conditions/ZelCheckCompleteIdle.h"
#include "engine/core/Timer.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelCheckCompleteIdle::Run()
{
    return data->idle && Timer::GetInstance()->Check(data->idleTimer);
}
