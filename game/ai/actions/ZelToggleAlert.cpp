/*
 * While alert it plays ChangeIdle and restarts ChangeAlert; otherwise it does the reverse. The
 * stance flips only on the update the played change finishes, so a change spans several runs.
 */
#include "game/ai/actions/ZelToggleAlert.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelToggleAlert::Run()
{
    const char* chosen = nullptr;
    if (data->alert)
    {
        Restart(owner, "ChangeAlert");
        chosen = "ChangeIdle";
    }
    else
    {
        Restart(owner, "ChangeIdle");
        chosen = "ChangeAlert";
    }
    Play(owner, chosen);
    Mirror(owner, data->sight.x < 0.0f);
    if (CurrentFinished(owner))
    {
        data->alert = !data->alert;
    }
    SetVelocity(owner, Vec3());
    return true;
}
