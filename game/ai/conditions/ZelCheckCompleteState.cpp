/*
 * Answers the record's spotted flag, which the death leaf clears.
 */
#include "game/ai/conditions/ZelCheckCompleteState.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelCheckCompleteState::Run()
{
    return data->spotted;
}
