/*
 * Runs the player's solid form: a walking, jumping sprite body that can hold a crate, slide on
 * landed spit, sleep on one level and die from long falls. Construction builds the body, its
 * animations and three effect sheets. Each frame, Update routes to the respawn, wake-up, alive or
 * dead step, while HandleInput runs the ground, direction, slide and turn steps and then the crate
 * hold. facingLeft is the facing shown; targetFacingLeft is the facing aimed at, copied to the
 * player in AliveStep. A ground turn sets the target at once but flips facingLeft only when Turn
 * ends. landingSoundDue and slideDirection are static, so every Solid shares them.
 */
#include "game/player/ZelPlayerSolid.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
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
#include "game/states/ZelGameLogic.h"
#include "platform/VirtualKeys.h"
#include <cmath>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
// Both side-contact bits; a slide ends on touching anything to either side.
constexpr int kSides = kContactLeft | kContactRight;
// On this level, Reset puts the Solid to sleep until the player's wokeUp is set, and Update runs
// WakeUpStep each frame.
constexpr int kSleepLevel = 2;

struct AnimationRow
{
    const char* name;
    const char* texture;
    PlayerSheets::Setup setup;
};

// The Solid's animations: frames, variants, seconds per frame, loop, variants per animation, frames override.
const AnimationRow kAnimations[] = {
    {"Walk", "Character_Walk.png", {4, 2, 0.1f, true, 2, -1}},
    {"Jump", "Character_Jump.png", {5, 2, 0.1f, false, 2, -1}},
    {"Land", "Character_Land.png", {5, 1, 0.1f, false, -1, -1}},
    {"Idle", "Character_Idle.png", {4, 3, 0.2f, true, 3, -1}},
    {"Idle-Push", "Character_Idle_Push.png", {5, 1, 0.07f, false, -1, -1}},
    {"Idle-Look", "Character_Look_Down.png", {4, 1, 0.15f, false, -1, -1}},
    {"Look", "Character_Look_Idle.png", {4, 3, 0.2f, true, 3, -1}},
    {"PushWalk", "Character_Push_Walk.png", {4, 1, 0.15f, true, -1, -1}},
    {"PullWalk", "Character_Pull_Walk.png", {4, 1, 0.15f, true, -1, -1}},
    {"Push-Idle", "Character_Pull_Idle.png", {5, 1, 0.15f, false, -1, -1}},
    {"Turn", "Character_Turn.png", {3, 1, 0.05f, false, -1, -1}},
    {"Death", "Character_Death_1.png", {4, 3, 0.125f, false, 3, -1}},
    {"Freeze", "Character_Ice_Special.png", {5, 2, 0.1f, false, 2, -1}},
    {"Slide", "Character_Slide_Loop.png", {4, 1, 0.125f, true, -1, -1}},
    {"Shove", "Character_Shove.png", {5, 1, 0.125f, false, -1, -1}},
    {"Recover", "Character_Recover.png", {5, 3, 0.175f, false, 3, -1}},
    {"Sleep", "Character_Recover.png", {5, 3, 0.0f, false, 1, 1}},
    {"PauseMenuOpen", "Character_Tablet_Open_L.png", {4, 2, 0.17f, false, 2, -1}},
    {"PauseMenuClose", "Character_Tablet_Open_L.png", {4, 2, 0.17f, false, -1, -1}},
};

ZelSoundManager& Sounds()
{
    return *ZelSoundManager::GetInstance();
}

InputSystem& Input()
{
    return *InputSystem::GetInstance();
}

// True when either the map or the body contact set has the bottom bit.
bool Grounded(const RigidBody& rigid)
{
    return ((rigid.mapContactFlags | rigid.bodyContactFlags) & kContactBottom) != 0;
}

void ClearBottom(RigidBody& rigid)
{
    rigid.bodyContactFlags &= ~kContactBottom;
    rigid.mapContactFlags &= ~kContactBottom;
}
} // namespace

ZelPlayerSolid::ZelPlayerSolid(Map* layer, ZelPlayer* owner) : player(owner)
{
    map = layer;
    horizontalRate = kBaseWalkSpeed;
    // One timer, created at the freeze length, serves every gesture.
    busyTimer = Timer::GetInstance()->AddTimer(kFreezeSeconds);
    BuildBody();
    BuildAnimations();
    BuildEffects();
    // Ends with Exit, so the body starts inactive with all move and crate sounds stopped.
    Exit();
}

void ZelPlayerSolid::BuildBody()
{
    body = Factory::GetInstance()->Create<GameObject>();
    body->objectName = "PlayerSolid";
    body->AddComponent<RigidBody>();
    body->AddComponent<SpritesHandler>();
}

void ZelPlayerSolid::BuildAnimations()
{
    SpritesHandler& sprites = *body->GetComponent<SpritesHandler>();
    for (const AnimationRow& row : kAnimations)
    {
        PlayerSheets::AddAnimation(sprites, row.name, row.texture, row.setup);
    }
    // The jump's second row (the fall) stops after four frames.
    SpriteAnim* jump = sprites.GetAnimation("Jump");
    jump->rows[0]->frames = 4;
    jump->rows[0]->loop = false;
}

void ZelPlayerSolid::BuildEffects()
{
    respawnEffect = PlayerSheets::MakeSheetObject("FX_respawn.png", {5, 5, 0.09f, false, 5, -1});
    respawnEffect->SetScale(150.0f, 250.0f, 1.0f);
    sleepEffect = PlayerSheets::MakeSheetObject("FX_ZZZ.png", {3, 2, 0.2f, true, 2, -1});
    sleepEffect->SetScale(50.0f, 50.0f, 1.0f);
    keyEffect = PlayerSheets::MakeSheetObject("UI_Button_empty.png", {2, 1, 0.2f, true, -1, -1});
    keyEffect->SetScale(16.0f, 16.0f, 1.0f);
    for (GameObject* effect : {respawnEffect, sleepEffect, keyEffect})
    {
        // All three effects draw with the same depth offset and stay hidden until they are used.
        effect->depthOffset = 0.15f;
        effect->SetActive(false);
    }
}

SpritesHandler& ZelPlayerSolid::Sprites() const
{
    return *body->GetComponent<SpritesHandler>();
}

SpriteAnim* ZelPlayerSolid::Anim(const std::string& name) const
{
    return Sprites().GetAnimation(name);
}

bool ZelPlayerSolid::Finished(const std::string& name) const
{
    const SpriteAnim* anim = Anim(name);
    return anim != nullptr && anim->IsFinished();
}

void ZelPlayerSolid::Rewind(const std::string& name) const
{
    if (SpriteAnim* anim = Anim(name))
    {
        anim->Reset();
    }
}

RigidBody& ZelPlayerSolid::Rigid() const
{
    return *body->GetComponent<RigidBody>();
}

Transform& ZelPlayerSolid::Place() const
{
    return *body->GetComponent<Transform>();
}

const std::string& ZelPlayerSolid::CurrentAnimation() const
{
    return Sprites().currentName;
}

// Both facings come from the player, so no turn is pending on entry.
void ZelPlayerSolid::Enter()
{
    facingLeft = player->facingLeft;
    targetFacingLeft = player->facingLeft;
    PlayerSheets::SetFlip(Sprites().currentAnimation, facingLeft);
    ClearBottom(Rigid());
}

void ZelPlayerSolid::Exit()
{
    // Detaches the crate directly; the crate sounds are stopped just below anyway.
    if (heldObject != nullptr)
    {
        Place().RemoveChild(heldObject->GetComponent<Transform>());
        ClearBottom(Rigid());
        heldObject = nullptr;
    }
    StopMoveSounds();
    StopCrateSounds();
    const SpriteAnim* shown = Sprites().currentAnimation;
    player->facingLeft = shown != nullptr && shown->flipX;
    body->SetActive(false);
}

void ZelPlayerSolid::Reset()
{
    // Release is a no-op when nothing is held.
    Release(); // a crate held at death or restart stays where it is
    body->SetScale(150.0f, 100.0f, 1.0f);
    RigidBody& rigid = Rigid();
    rigid.width = 50.0f;
    rigid.height = 100.0f;
    rigid.mass = 1.5f;
    // Kept equal to one over mass; change both together.
    rigid.inverseMass = 1.0f / 1.5f;
    Sprites().ResetAnimations();
    // Starting airborne sends the first ground contact through Land.
    airborne = true;
    landing = false;
    turning = false;
    busy = false;
    if (ZelGameLogic::GetInstance()->level == kSleepLevel && !player->wokeUp)
    {
        Sprites().Play("Sleep"); // the wake-up shows the body
        return;
    }
    Sprites().Play("Jump");
    body->SetActive(true);
}

void ZelPlayerSolid::Stop()
{
    turning = false;
    airborne = false;
    landing = false;
    facingLeft = player->facingLeft;
    Place().velocity = Vec3(0.0f, 0.0f, 0.0f);
}

void ZelPlayerSolid::Deactivate()
{
    Release();
    body->SetActive(false);
    Place().velocity = Vec3(0.0f, 0.0f, 0.0f);
    StopMoveSounds();
}

void ZelPlayerSolid::FixedUpdate(Map* layer)
{
    map = layer;
}

void ZelPlayerSolid::SyncAttachments() {}

void ZelPlayerSolid::StopMoveSounds()
{
    Sounds().Stop("SolidMove");
    Sounds().Stop("SolidMoveMetal");
}

void ZelPlayerSolid::Update(Map* layer)
{
    map = layer;
    if (player->lifeState == LifeState::Respawning)
    {
        RespawnStep();
        return;
    }
    if (ZelGameLogic::GetInstance()->level == kSleepLevel)
    {
        WakeUpStep();
    }
    // Refreshed every frame for HandleInput's ice test.
    player->onSpitPieces = player->IsOverSpitPieces(body);
    locked = player->inputLocked;
    player->airborne = airborne;
    // The alive path also runs after DeadStep has handed the death over through deathPending.
    if (player->lifeState != LifeState::Dead || player->deathPending)
    {
        AliveStep();
    }
    else
    {
        DeadStep();
    }
}

void ZelPlayerSolid::AliveStep()
{
    player->facingLeft = targetFacingLeft;
    player->sliding = sliding;
    HoldStep();
    GestureStep();
    // busy holds input off until the shared timer reports that the gesture's time has run out.
    if (busy && Timer::GetInstance()->Check(busyTimer))
    {
        busy = false;
    }
    if (haltPhysics)
    {
        IdleStop();
    }
}

// On the ground, a held crate or an unfinished pause-open pauses the current animation instead of
// switching to Idle, so that pose holds. The move and crate sounds always stop and horizontal
// speed is zeroed.
void ZelPlayerSolid::IdleStop()
{
    if (!airborne && !landing)
    {
        if (heldObject != nullptr || !inputReady)
        {
            if (Sprites().currentAnimation != nullptr)
            {
                Sprites().currentAnimation->paused = true;
            }
        }
        else
        {
            Sprites().Play("Idle");
        }
        Rewind("Idle-Look");
    }
    StopMoveSounds();
    StopCrateSounds();
    Place().velocity.x = 0.0f;
}

void ZelPlayerSolid::HandleInput()
{
    // While PauseMenuOpen is current and unfinished, no input step runs at all.
    inputReady = CurrentAnimation() != "PauseMenuOpen" || Finished("PauseMenuOpen");
    if (!inputReady)
    {
        return;
    }
    if (player->lifeState != LifeState::Alive || busy || locked)
    {
        Place().velocity.x = 0.0f;
        return;
    }
    // Stops the move sound that does not match the surface, since WalkOnGround plays
    // SolidMoveMetal on a grille.
    Sounds().Stop(player->onGrille ? "SolidMove" : "SolidMoveMetal");
    const bool onIce = player->spitLanded && player->onSpitPieces;
    // The body slides on landed spit it stands over, unless it is still. Holding Left or Right
    // restores the slide, so pressing Right while standing still on ice starts one.
    sliding = onIce;
    if (Place().velocity.x == 0.0f)
    {
        sliding = false;
    }
    if (Input().IsKeyDown(Vk::Right) || Input().IsKeyDown(Vk::Left))
    {
        sliding = onIce;
    }
    player->turning = turning;
    // Runs before DirectionStep so airborne and landing are current when the keys are read.
    const bool grounded = GroundStep();
    if (Input().IsKeyTriggered(Vk::Down))
    {
        IdleStop();
    }
    DirectionStep();
    SlideStep();
    TurnStep();
    // During a slide the flip is set by SlideStep instead.
    if (!sliding)
    {
        PlayerSheets::SetFlip(Sprites().currentAnimation, facingLeft);
    }
    if (heldObject != nullptr)
    {
        HeldCrateStep(grounded);
    }
}

bool ZelPlayerSolid::GroundStep()
{
    RigidBody& rigid = Rigid();
    const float y = Place().position.y;
    if (!Grounded(rigid))
    {
        if (airborne)
        {
            return false;
        }
        // Grounded last frame but not now means the body walked off an edge, so the jump's fall
        // plays.
        Rewind("Jump"); // walked off an edge
        Sprites().Play("Jump");
        airborne = true;
        landing = false;
        StopMoveSounds();
        return false;
    }
    // The absolute height change since the last grounded frame. With lastGroundY 500, y 100 gives
    // 400 and kills; y 250 gives 250 and only queues the thud.
    const float fall = std::fabs(player->lastGroundY - y);
    if (fall > kDeadlyFall)
    {
        player->Kill();
    }
    else if (fall > kLandingSoundFall)
    {
        landingSoundDue = true;
    }
    player->lastGroundY = y;
    // A held crate blocks jumping.
    if (heldObject != nullptr || !Input().IsKeyDown(Vk::Space))
    {
        Land();
        return true;
    }
    Rewind("Jump");
    if (inputReady)
    {
        Sprites().Play("Jump");
    }
    airborne = true;
    landing = false;
    rigid.bodyContactFlags &= ~kContactBottom;
    Place().velocity.y = kJumpSpeed;
    StopMoveSounds();
    // True because the body was grounded at the start of this frame, even though it now leaves the
    // ground.
    return true;
}

// On the first grounded frame after a fall, Land plays and the thud sounds if one is due. On later
// frames, Idle follows once Land has finished.
void ZelPlayerSolid::Land()
{
    if (airborne)
    {
        Rewind("Jump");
        Sprites().Play("Land");
        landing = true;
        if (landingSoundDue)
        {
            Sounds().Play("PlayerLand");
            landingSoundDue = false;
        }
        airborne = false;
        return;
    }
    if (Finished("Land"))
    {
        Rewind("Land");
        Sprites().Play("Idle");
        landing = false;
    }
}

// Down only stops the body when it is on the ground with its hands free, yet it always blocks
// movement. With no key and no slide, the body stops as idle.
void ZelPlayerSolid::DirectionStep()
{
    if (Input().IsKeyDown(Vk::Down))
    {
        if (!airborne && heldObject == nullptr)
        {
            Place().velocity.x = 0.0f;
            Sprites().Play("Idle-Look");
            if (Finished("Idle-Look"))
            {
                Sprites().Play("Look");
            }
        }
        return;
    }
    if (Input().IsKeyDown(Vk::Right))
    {
        MoveStep(true);
        return;
    }
    if (Input().IsKeyDown(Vk::Left))
    {
        MoveStep(false);
        return;
    }
    if (!sliding)
    {
        IdleStop();
    }
}

void ZelPlayerSolid::MoveStep(bool right)
{
    const float sign = right ? 1.0f : -1.0f;
    // For example, sliding at -200 with Right held gives -200 × 1 < 0, so the key is ignored.
    if (sliding && Place().velocity.x * sign < 0.0f)
    {
        return; // pressing against a slide does nothing
    }
    if (airborne)
    {
        facingLeft = !right; // turns at once in the air
        targetFacingLeft = !right;
    }
    else
    {
        WalkOnGround(right);
    }
    // During a ground turn, no speed is set; TurnStep holds the body still.
    if (turning)
    {
        return;
    }
    if (sliding)
    {
        Sprites().Play("Slide");
        // Contacts are cleared so SlideStep does not end the slide on a side contact from an
        // earlier frame.
        Rigid().bodyContactFlags = 0;
        Rigid().mapContactFlags = 0;
        facingLeft = !right;
        return;
    }
    Place().velocity.x = sign * horizontalRate;
}

// With a crate, movement waits for the Idle-Push grab gesture to finish. It then pushes or pulls
// by which side the crate is on: body x 100, crate x 150 and Right held gives PushWalk. The facing
// never changes while holding.
void ZelPlayerSolid::WalkOnGround(bool right)
{
    if (heldObject != nullptr)
    {
        if (Finished("Idle-Push"))
        {
            turning = false;
            const float x = Place().position.x;
            const float crateX = heldObject->GetComponent<Transform>()->position.x;
            const bool towardCrate = right ? x < crateX : x > crateX;
            Sprites().Play(towardCrate ? "PushWalk" : "PullWalk");
            Sounds().Play("CratePush", true);
            Sounds().Play("PlayerPushCrate", true);
        }
    }
    else if (!sliding)
    {
        Sounds().Play(player->onGrille ? "SolidMoveMetal" : "SolidMove", true);
        // Walking away from the facing starts a turn and sets the target facing now.
        if (facingLeft == right)
        {
            turning = true;
            targetFacingLeft = !right;
        }
        else
        {
            Sprites().Play("Walk");
        }
    }
    // Any ground movement ends a landing.
    Rewind("Land");
    landing = false;
}

void ZelPlayerSolid::SlideStep()
{
    if (!sliding)
    {
        slideDirection = -1;
        return;
    }
    RigidBody& rigid = Rigid();
    // Hitting anything to either side ends the slide: the body stops and the contacts are cleared.
    if (((rigid.mapContactFlags | rigid.bodyContactFlags) & kSides) != 0)
    {
        slideDirection = -1;
        Place().velocity.x = 0.0f;
        if (inputReady)
        {
            Sprites().Play("Idle");
        }
        rigid.bodyContactFlags = 0;
        rigid.mapContactFlags = 0;
        return;
    }
    if (CurrentAnimation() != "Slide")
    {
        return;
    }
    // A slide keeps the direction it started in.
    const int code = facingLeft ? 1 : 2;
    // The speed is set only while no direction is recorded or the facing still matches it.
    // Otherwise the speed is left as it was.
    if (slideDirection == -1 || slideDirection == code)
    {
        Place().velocity.x = facingLeft ? -horizontalRate : horizontalRate;
        slideDirection = code;
        PlayerSheets::SetFlip(Sprites().currentAnimation, facingLeft);
    }
    StopMoveSounds();
}

void ZelPlayerSolid::TurnStep()
{
    // A turn is cancelled in the air or during a slide.
    if (airborne || sliding)
    {
        Rewind("Turn");
        turning = false;
        // A turn cut short never flipped the body: the rules go by the facing shown.
        targetFacingLeft = facingLeft;
        return;
    }
    if (!turning)
    {
        return;
    }
    Place().velocity.x = 0.0f;
    Sprites().Play("Turn");
    if (Finished("Turn"))
    {
        Rewind("Turn");
        if (inputReady)
        {
            Sprites().Play("Idle");
        }
        // The shown facing flips only here, when Turn has played through.
        facingLeft = !facingLeft;
        turning = false;
    }
}
