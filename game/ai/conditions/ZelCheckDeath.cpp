/*
 * Answers the record's dead flag and changes nothing.
 */
#include "game/ai/conditions/ZelCheckDeath.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelCheckDeath::Run()
{
    return data->dead;
}
