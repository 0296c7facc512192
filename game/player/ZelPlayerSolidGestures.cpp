// The Solid's gestures: freeze and shove, death, respawn, and waking up in the sleep level.
#include "engine/core/EntityManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelSoundManager.h"
#include "game/player/PlayerSheets.h"
#include "game/player/ZelPlayer.h"
#include "game/player/ZelPlayerSolid.h"
#include "game/states/ZelGameLogic.h"
#include "platform/VirtualKeys.h"

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

// Called once per frame during a respawn. The first call finds the effect inactive and sets it up:
// the body's physics is switched off, and the effect is placed 40 units above the Solid, facing
// the same way. The Solid stays in this step until the effect's sheet finishes. Then the body is
// switched back on and shown again (DeathHandOff hid it), and lifeState becomes Alive.
void ZelPlayerSolid::RespawnStep()
{
    // An inactive effect marks the first frame of a respawn. After this block it stays active
    // until its sheet finishes, so the setup runs once per respawn.
    if (!respawnEffect->active)
    {
        body->SetActive(false);
        respawnEffect->SetActive(true);
        player->cameraDepthOffset = 0.0f;
        const Vec3 at = Place().position;
        player->lastGroundY = at.y;
        respawnEffect->GetComponent<Transform>()->position = Vec3(at.x, at.y + 40.0f, at.z);
        PlayerSheets::SetFlip(respawnEffect->GetComponent<SpriteAnim>(), facingLeft);
        respawnEffect->RefreshTransform();
        // The newly active effect must be placed in the draw order by its depth.
        EntityManager::GetInstance()->SortByDepth();
        ZelSoundManager::GetInstance()->Play("Respawn");
    }
    if (PlayerSheets::SheetFinished(respawnEffect))
    {
        // Rewound here so that the next respawn plays the effect from its first frame.
        PlayerSheets::RewindSheet(respawnEffect);
        body->SetActive(true);
        body->hidden = false;
        respawnEffect->SetActive(false);
        player->lifeState = LifeState::Alive;
    }
}

// Runs each frame while the Solid may still be asleep. Once the intro is hidden and the Solid has
// woken, it only keeps the body active, and it drops the intro's input lock a single time.
// Otherwise it locks input and pulls the camera in. While "Sleep" plays, it keeps the two hint
// effects beside the Solid. Any key but Esc starts "Recover" and hides the hints. When "Recover"
// ends, the lock and camera offset are released and wokeUp is set, so later calls take the early
// branch.
void ZelPlayerSolid::WakeUpStep()
{
    ZelGameLogic* game = ZelGameLogic::GetInstance();
    if (!game->introHidden || player->wokeUp)
    {
        // Only the end of the intro unlocks: a lock set later (a box spawn) holds in this level too.
        if (game->introHidden)
        {
            game->introHidden = false;
            player->inputLocked = false;
        }
        body->SetActive(true);
        return;
    }
    player->inputLocked = true;
    body->SetActive(true);
    player->cameraDepthOffset = -0.5f;
    // The hints are placed again on every frame that "Sleep" plays: the key 20 units and the sleep
    // mark 60 units to the right of the Solid, both at y minus 10.
    if (CurrentAnimation() == "Sleep")
    {
        const Vec3 at = Place().position;
        keyEffect->GetComponent<Transform>()->position = Vec3(at.x + 20.0f, at.y - 10.0f, at.z);
        sleepEffect->GetComponent<Transform>()->position = Vec3(at.x + 60.0f, at.y - 10.0f, at.z);
        keyEffect->SetActive(true);
        sleepEffect->SetActive(true);
        keyEffect->RefreshTransform();
        sleepEffect->RefreshTransform();
        EntityManager::GetInstance()->SortByDepth();
    }
    // Esc is read every frame of the sleep, so it neither wakes the Solid nor reaches the game keys.
    const bool escape = InputSystem::GetInstance()->IsKeyTriggered(Vk::Escape);
    if (!escape && InputSystem::GetInstance()->anyKeyDown)
    {
        Sprites().Play("Recover");
        keyEffect->SetActive(false);
        sleepEffect->SetActive(false);
    }
    // Only the end of "Recover" releases the lock; until then input stays locked through the
    // earlier part of this method.
    if (Finished("Recover"))
    {
        game->introHidden = false;
        player->inputLocked = false;
        player->cameraDepthOffset = 0.0f;
        player->wokeUp = true;
    }
}

// Consumes the one-shot freeze and shove requests. Each flag is cleared as its gesture starts, so
// one request starts one gesture. If both are set in the same frame, both start, and the shove,
// started second, is the animation left playing.
void ZelPlayerSolid::GestureStep()
{
    if (player->freezeRequested)
    {
        player->freezeRequested = false;
        StartGesture("Freeze", kFreezeSeconds);
        ZelSoundManager::GetInstance()->Play("Freeze");
    }
    if (player->shoveRequested)
    {
        player->shoveRequested = false;
        StartGesture("Shove", kShoveSeconds);
        ZelSoundManager::GetInstance()->Play("CratePushStart");
        // The two shove sounds alternate, one per shove.
        ZelSoundManager::GetInstance()->Play(shoveAlternation ? "PlayerShove1" : "PlayerShove2");
        shoveAlternation = !shoveAlternation;
    }
}

// Rewinds the animation so it always plays from its first frame, faces it like the Solid, then
// marks the Solid busy and restarts busyTimer with the given length (kFreezeSeconds or
// kShoveSeconds).
void ZelPlayerSolid::StartGesture(const std::string& animation, float seconds)
{
    Rewind(animation);
    Sprites().Play(animation);
    PlayerSheets::SetFlip(Anim(animation), facingLeft);
    busy = true;
    Timer* timer = Timer::GetInstance();
    timer->SetDuration(busyTimer, seconds);
    timer->Reset(busyTimer);
}

// Runs each frame while the Solid is dead. It keeps the facing "Death" animation playing and the
// movement sounds stopped. Whenever the death effect's sheet reports finished, the effect is moved
// to the Solid, rewound and shown. When "Death" ends, deathPending is raised for
// ZelGameKeys::DeathHandOff, and the Solid is rewound and left on "Idle".
void ZelPlayerSolid::DeadStep()
{
    Sprites().Play("Death");
    PlayerSheets::SetFlip(Anim("Death"), facingLeft);
    StopMoveSounds();
    if (PlayerSheets::SheetFinished(player->deathEffect))
    {
        player->deathEffect->GetComponent<Transform>()->position = Place().position;
        player->deathEffect->RefreshTransform();
        PlayerSheets::RewindSheet(player->deathEffect);
        player->deathEffect->SetActive(true);
    }
    if (Finished("Death"))
    {
        player->deathPending = true;
        Rewind("Death");
        Sprites().Play("Idle");
    }
}
