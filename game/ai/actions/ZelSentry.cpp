/*
 * Stands still in the stance's idle and restores the facing the enemy had when the leaf was built.
 */
#include "game/ai/actions/ZelSentry.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"
#include <utility>

using namespace KestrelEngine;
using namespace EnemyWorld;

ZelSentry::ZelSentry(ZelComposite* parentNode, GameObject* ownerObject, std::shared_ptr<ZelEnemyData> record)
    : ZelLeafOf(parentNode, ownerObject, std::move(record))
{
    firstSight = data->sight;
}

bool ZelSentry::Run()
{
    Play(owner, data->alert ? "AlertIdle" : "Idle");
    Mirror(owner, data->sight.x < 0.0f);
    SetVelocity(owner, Vec3());
    // Mirroring has already used the old sight, so the sprite shows the restored facing only from
    // the next run.
    if (firstSight.Dot(data->sight) < 0.0f)
    {
        data->sight.x = -data->sight.x;
    }
    return true;
}
