/*
 * Condition that succeeds while the player is in the Solid or Liquid form.
 */
#include "game/ai/conditions/ZelCheckVisibleState.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"
#include "game/player/PlayerIds.h"

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelCheckVisibleState::Run()
{
    const int form = PlayerFormIndex();
    if (form == PlayerForm::Solid || form == PlayerForm::Liquid)
    {
        return true;
    }
    if (form == PlayerForm::Gas)
    {
        // Only Gas clears spotted; any other form fails without touching it.
        data->spotted = false;
    }
    return false;
}
