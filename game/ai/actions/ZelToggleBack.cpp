/*
 * Flips sight.x, mirrors the sprite to match, and always succeeds.
 */
#include "game/ai/actions/ZelToggleBack.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelToggleBack::Run()
{
    data->sight.x = -data->sight.x;
    Mirror(owner, data->sight.x < 0.0f);
    return true;
}
