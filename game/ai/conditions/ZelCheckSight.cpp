/*
 * Condition that sets spotted to the sight test's result on every run, and returns that result.
 */
#include "game/ai/conditions/ZelCheckSight.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"
#include <utility>

using namespace KestrelEngine;
using namespace EnemyWorld;

ZelCheckSight::ZelCheckSight(ZelComposite* parentNode, GameObject* ownerObject,
                             std::shared_ptr<ZelEnemyData> record)
    : ZelLeafOf(parentNode, ownerObject, std::move(record))
{
    // Taken once from the sight vector's length; later changes to sight don't change the range.
    range = data->sight.Length();
}

bool ZelCheckSight::Run()
{
    // Unlike the shooting check, a failed test also clears spotted.
    data->spotted = SeesPlayer(owner, *data, range);
    return data->spotted;
}
