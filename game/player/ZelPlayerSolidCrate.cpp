// The Solid's hold on a crate: taking it, walking it, and letting it go.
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

// Ignores the call when a crate is already held or the object is null. Otherwise it parents the
// crate's transform to the body's so the crate follows it.
void ZelPlayerSolid::Grab(GameObject* object)
{
    if (heldObject != nullptr || object == nullptr)
    {
        return;
    }
    heldObject = object;
    Place().AddChild(object->GetComponent<Transform>());
}

void ZelPlayerSolid::Release()
{
    if (heldObject == nullptr)
    {
        return;
    }
    Place().RemoveChild(heldObject->GetComponent<Transform>());
    heldObject = nullptr;
    StopCrateSounds();
}

// Like Release but without the null check; each caller checks for a held crate first.
void ZelPlayerSolid::DropHeld()
{
    Place().RemoveChild(heldObject->GetComponent<Transform>());
    heldObject = nullptr;
    StopCrateSounds();
}

void ZelPlayerSolid::StopCrateSounds()
{
    ZelSoundManager::GetInstance()->Stop("CratePush");
    ZelSoundManager::GetInstance()->Stop("PlayerPushCrate");
}

// Holding halves the walk speed, from 200 to 100, and hides the prompts. Up or a slide drops the
// crate.
void ZelPlayerSolid::HoldStep()
{
    if (heldObject != nullptr)
    {
        player->handsFree = false;
        horizontalRate = baseWalkSpeed * 0.5f;
        player->ShowPrompt(-1);
        player->promptsDisabled = true;
        if (InputSystem::GetInstance()->IsKeyTriggered(Vk::Up) || sliding)
        {
            Rewind("Idle-Push");
            DropHeld();
        }
    }
    else
    {
        player->handsFree = true;
        horizontalRate = baseWalkSpeed;
        player->promptsDisabled = false;
    }
    // Checked again because the drop above may have cleared the hold.
    if (heldObject == nullptr)
    {
        return;
    }
    // Pulling the crate into a wall behind the body lets go of it.
    const float x = Place().position.x;
    const float crateX = heldObject->GetComponent<Transform>()->position.x;
    const int walls = Rigid().mapContactFlags;
    // For example, with the body left of the crate and a map contact on its left, the crate is let
    // go.
    if ((x < crateX && (walls & kContactLeft) != 0) || (x > crateX && (walls & kContactRight) != 0))
    {
        Release();
    }
}

// Until Idle-Push finishes, the body stands still for the grab. The crate is dropped when the body
// leaves the ground or the crate moves vertically.
void ZelPlayerSolid::HeldCrateStep(bool grounded)
{
    if (!Finished("Idle-Push"))
    {
        Place().velocity.x = 0.0f; // the grab gesture
        Sprites().Play("Idle-Push");
    }
    const Transform* crate = heldObject->GetComponent<Transform>();
    if (!grounded || crate->velocity.y != 0.0f)
    {
        DropHeld();
    }
}
