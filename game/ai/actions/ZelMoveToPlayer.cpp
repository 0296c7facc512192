/*
 * Each run plays Walk, starts a fresh rest countdown, and drives x velocity toward the player.
 */
#include "game/ai/actions/ZelMoveToPlayer.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyData.h"
#include <cmath>

using namespace KestrelEngine;
using namespace EnemyWorld;

bool ZelMoveToPlayer::Run()
{
    Play(owner, "Walk");
    data->idle = true;
    Timer::GetInstance()->Reset(data->idleTimer);
    // With no player, dx is 0, so the enemy just stands.
    const float dx = Player() != nullptr ? PlayerPosition().x - TransformOf(owner).position.x : 0.0f;
    if (dx == 0.0f)
    {
        // Level with the target there is no direction: stand and keep the facing.
        SetVelocity(owner, Vec3());
        return true;
    }
    // dx/|dx| is the sign: dx = -30 with speed 2 gives vx = -2.
    const float vx = dx / std::fabs(dx) * data->speed;
    SetVelocity(owner, Vec3(vx, 0.0f, 0.0f));
    Mirror(owner, vx < 0.0f);
    return true;
}
