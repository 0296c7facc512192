/*
 * Each frame while the game reports its intro hidden, holds the player's body still; once the
 * entrance timer fires, it places, activates and frees the body. Clearing introHidden makes every
 * later update return early.
 */
#include "game/objects/ZelPlayerSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"

using namespace KestrelEngine;

ZelPlayerSpawner::ZelPlayerSpawner() : entranceTimer(Timer::GetInstance()->AddTimer(kEntranceSeconds)) {}

void ZelPlayerSpawner::Update()
{
    ZelGameLogic* game = ZelGameLogic::GetInstance();
    ZelPlayer* player = game->player;
    if (!game->introHidden || player == nullptr || player->body == nullptr)
    {
        return;
    }
    Transform* body = player->body->GetComponent<Transform>();
    body->velocity = Vec3(0.0f, 0.0f, 0.0f);
    if (!Timer::GetInstance()->Check(entranceTimer))
    {
        return;
    }
    const Vec3& at = owner->GetComponent<Transform>()->position;
    // Only x and y come from the spawner, at an offset of 35 and -75. The body keeps its own
    // depth.
    body->position = Vec3(at.x + kOffsetX, at.y + kOffsetY, body->position.z);
    player->body->active = true;
    game->introHidden = false;
    player->inputLocked = false;
}
