/*
 * Sight condition for the shooting branch that fails while the player is missing or has a death
 * pending, and sets spotted only on success.
 */
#include "game/ai/conditions/ZelCheckShootPlayer.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"
#include "game/player/ZelPlayer.h"
#include <utility>

using namespace KestrelEngine;
using namespace EnemyWorld;

ZelCheckShootPlayer::ZelCheckShootPlayer(ZelComposite* parentNode, GameObject* ownerObject,
                                         std::shared_ptr<ZelEnemyData> record)
    : ZelLeafOf(parentNode, ownerObject, std::move(record))
{
    // The range is fixed from the sight vector's length when the node is built, so the record must
    // hold its sight before the tree is made.
    range = data->sight.Length();
}

bool ZelCheckShootPlayer::Run()
{
    const ZelPlayer* player = Player();
    if (player == nullptr || player->deathPending)
    {
        // Failing here leaves spotted as it was; it is not cleared.
        return false;
    }
    if (!SeesPlayer(owner, *data, range))
    {
        return false;
    }
    data->spotted = true;
    return true;
}
