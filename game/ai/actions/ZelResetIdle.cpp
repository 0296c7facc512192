/*
 * Clears the rest flag, so the rest check fails until a new rest begins.
 */
#include "game/ai/actions/ZelResetIdle.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelResetIdle::Run()
{
    data->idle = false;
    return true;
}
