/*
 * Plays the stance's idle, faces by the sign of sight.x, halts, and always succeeds.
 */
#include "game/ai/actions/ZelIdle.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelIdle::Run()
{
    Play(owner, data->alert ? "AlertIdle" : "Idle");
    Mirror(owner, data->sight.x < 0.0f);
    SetVelocity(owner, Vec3());
    return true;
}
