/*
 * Runs the player's liquid form: a translucent sprite body with its own animation set that creeps,
 * falls, splashes on landing, looks down, turns and throws the owner's spit pieces. Each frame,
 * Update handles respawn, death and the spit key. HandleInput then runs touch-down, key and turn
 * steps in that order, and finally flips whatever animation is current to the facing. The steps
 * share the falling, settled, turnRequested, facingLeft and spitting flags. Enter takes the facing
 * from the owning player and starts the idle loop. Exit stops both loops, writes the shown facing
 * back to the player and hides the body.
 */
#include "game/player/ZelPlayerLiquid.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelSoundManager.h"
#include "game/player/PlayerSheets.h"
#include "game/player/ZelPlayer.h"
#include "platform/Random.h"
#include "platform/VirtualKeys.h"

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
// Ties an animation name to its sheet file and to the setup that PlayerSheets::AddAnimation builds
// it from.
struct AnimationRow
{
    const char* name;
    const char* texture;
    PlayerSheets::Setup setup;
};

// The Liquid's animations: frames, variants, seconds per frame, loop, variants per animation.
const AnimationRow kAnimations[] = {
    {"Walk", "Liquid_Move.png", {4, 1, 0.2f, true, -1, -1}},
    {"Land", "Liquid_Land.png", {5, 1, 0.1f, false, -1, -1}},
    {"Idle", "Liquid_Idle.png", {4, 3, 0.2f, true, 3, -1}},
    {"Fall", "Liquid_Fall.png", {4, 1, 0.2f, true, -1, -1}},
    {"Look", "Liquid_Look_Idle.png", {4, 3, 0.2f, true, 3, -1}},
    {"Idle-Look", "Liquid_Look_Down.png", {4, 1, 0.2f, false, -1, -1}},
    {"Turn", "Liquid_Turn.png", {4, 1, 0.05f, false, -1, -1}},
    {"Death", "Liquid_Death.png", {3, 3, 0.125f, false, 3, -1}},
    {"Spit", "Liquid_Special.png", {3, 2, 0.1f, false, 2, -1}},
};

ZelSoundManager& Sounds()
{
    return *ZelSoundManager::GetInstance();
}

InputSystem& Input()
{
    return *InputSystem::GetInstance();
}

// Drops the bottom bit from both the body and the map contact sets, so a ground contact left over
// from before does not count as a touch-down in TouchDownStep.
void ClearBottom(RigidBody& rigid)
{
    rigid.bodyContactFlags &= ~kContactBottom;
    rigid.mapContactFlags &= ~kContactBottom;
}
} // namespace

// The spit draws come from Platform::Random15 unless a test replaces draw.
ZelPlayerLiquid::ZelPlayerLiquid(Map* layer, ZelPlayer* owner) : player(owner), draw(Platform::Random15)
{
    map = layer;
    horizontalRate = kWalkSpeed;
    body = Factory::GetInstance()->Create<GameObject>();
    body->objectName = "PlayerLiquid";
    body->AddComponent<RigidBody>();
    body->AddComponent<SpritesHandler>();
    BuildAnimations();
    body->SetScale(150.0f, 150.0f, 1.0f);
    // Ends with Exit, so the body starts inactive with both sound loops stopped until Enter runs.
    Exit();
}

void ZelPlayerLiquid::BuildAnimations()
{
    SpritesHandler& sprites = Sprites();
    for (const AnimationRow& row : kAnimations)
    {
        PlayerSheets::AddAnimation(sprites, row.name, row.texture, row.setup);
    }
    // Every animation in the handler gets the blob's alpha, not only the rows added just above.
    for (auto& [name, entry] : sprites.animations)
    {
        entry.first->SetAlpha(kAlpha);
    }
}

SpritesHandler& ZelPlayerLiquid::Sprites() const
{
    return *body->GetComponent<SpritesHandler>();
}

SpriteAnim* ZelPlayerLiquid::Anim(const std::string& name) const
{
    return Sprites().GetAnimation(name);
}

// An unknown name yields false, so a check on an animation that was never added never fires.
bool ZelPlayerLiquid::Finished(const std::string& name) const
{
    const SpriteAnim* anim = Anim(name);
    return anim != nullptr && anim->IsFinished();
}

void ZelPlayerLiquid::Rewind(const std::string& name) const
{
    if (SpriteAnim* anim = Anim(name))
    {
        anim->Reset();
    }
}

RigidBody& ZelPlayerLiquid::Rigid() const
{
    return *body->GetComponent<RigidBody>();
}

Transform& ZelPlayerLiquid::Place() const
{
    return *body->GetComponent<Transform>();
}

const std::string& ZelPlayerLiquid::CurrentAnimation() const
{
    return Sprites().currentName;
}

void ZelPlayerLiquid::LoopIdleSound()
{
    Sounds().Stop("LiquidMove");
    Sounds().Play("LiquidIdle", true);
}

void ZelPlayerLiquid::LoopMoveSound()
{
    Sounds().Stop("LiquidIdle");
    Sounds().Play("LiquidMove", true);
}

// Restores a 50 by 50 collision box, clears spitting, rewinds all animations to Idle and hides the
// owner's splash effect.
void ZelPlayerLiquid::Reset()
{
    RigidBody& rigid = Rigid();
    rigid.width = 50.0f;
    rigid.height = 50.0f;
    rigid.mass = 1.2f;
    // Set by hand alongside mass, so a change to one must also change the other.
    rigid.inverseMass = 1.0f / 1.2f;
    spitting = false;
    Sprites().ResetAnimations();
    Sprites().Play("Idle");
    player->splashEffect->SetActive(false);
}

void ZelPlayerLiquid::Enter()
{
    falling = false;
    turnRequested = false;
    facingLeft = player->facingLeft;
    // Starting settled lets the first touch-down after a switch of form splash.
    settled = true;
    // Shown the right way at once: a spit or another change in this frame reads the flip.
    PlayerSheets::SetFlip(Sprites().currentAnimation, facingLeft);
    ClearBottom(Rigid());
    Sounds().Play("LiquidIdle", true);
    Activate();
}

void ZelPlayerLiquid::Exit()
{
    Sounds().Stop("LiquidMove");
    Sounds().Stop("LiquidIdle");
    ClearBottom(Rigid());
    const SpriteAnim* shown = Sprites().currentAnimation;
    // The player gets the flip of the animation actually shown rather than facingLeft. With no
    // current animation, the player is set to face right.
    player->facingLeft = shown != nullptr && shown->flipX;
    body->SetActive(false);
}

// Clears motion state, resets the facing to right and zeroes velocity. The sounds and whether the
// body is active are left as they are.
void ZelPlayerLiquid::Stop()
{
    facingLeft = false;
    settled = false;
    falling = false;
    turnRequested = false;
    Place().velocity = Vec3(0.0f, 0.0f, 0.0f);
}

// Stops the body like Exit does, but leaves the player's facing and the contact flags untouched.
void ZelPlayerLiquid::Deactivate()
{
    body->SetActive(false);
    Place().velocity = Vec3(0.0f, 0.0f, 0.0f);
    Sounds().Stop("LiquidMove");
    Sounds().Stop("LiquidIdle");
}

void ZelPlayerLiquid::FixedUpdate(Map* layer)
{
    map = layer;
}

void ZelPlayerLiquid::Grab(GameObject* object)
{
    heldObject = object;
}

void ZelPlayerLiquid::Update(Map* layer)
{
    map = layer;
    // Checked before any early return, so a spit still ends while the body is respawning or dead.
    if (Finished("Spit"))
    {
        spitting = false;
    }
    // A respawn takes a single frame: the body becomes alive and visible, and the current height
    // becomes the ground reference for later falls.
    if (player->lifeState == LifeState::Respawning)
    {
        player->cameraDepthOffset = 0.0f;
        player->lifeState = LifeState::Alive;
        player->lastGroundY = Place().position.y;
        body->hidden = false;
        return;
    }
    // Once DeadStep sets deathPending, this branch stops running and the frame goes on to the spit
    // check.
    if (player->lifeState == LifeState::Dead && !player->deathPending)
    {
        DeadStep();
        return;
    }
    // A new throw waits until the owner's spitActive is false again.
    if (!player->spitActive && Input().IsKeyTriggered(Vk::LShift))
    {
        Spit();
    }
}

// Plays Death flipped to the facing every frame. The death effect restarts at the body's position
// each time its sheet has finished.
void ZelPlayerLiquid::DeadStep()
{
    Sprites().Play("Death");
    PlayerSheets::SetFlip(Anim("Death"), facingLeft);
    GameObject* effect = player->deathEffect;
    if (PlayerSheets::SheetFinished(effect))
    {
        effect->GetComponent<Transform>()->position = Place().position;
        effect->RefreshTransform();
        PlayerSheets::RewindSheet(effect);
        effect->SetActive(true);
    }
    // When Death ends, the death is handed over through deathPending, and the animation is rewound
    // and replaced by Idle.
    if (Finished("Death"))
    {
        player->deathPending = true;
        Rewind("Death");
        Sprites().Play("Idle");
    }
}

void ZelPlayerLiquid::Spit()
{
    const SpriteAnim* shown = Sprites().currentAnimation;
    // A flipped animation gives -1, which sends the pieces toward negative x; an unflipped one
    // sends them toward positive x.
    const float sign = shown != nullptr && shown->flipX ? -1.0f : 1.0f;
    // A throw after a cancelled one starts in flight.
    player->spitLanded = false;
    // Every vx is at least kSpitXMin, so the first piece always beats this zero. With no pieces,
    // spitRightmost is left unchanged.
    float fastest = 0.0f;
    for (GameObject* piece : player->spitPieces)
    {
        ThrowPiece(piece, sign, fastest);
    }
    player->spitActive = true;
    spitting = true;
    Rewind("Spit");
    Sprites().Play("Spit");
}

// Draws two random values. A draw of 16384 gives vx = 16384 / 102.39687 + 10 ≈ 170 and vy = 16384
// / 1092.2333 + 300 ≈ 315. The largest vx marks spitRightmost whichever way the throw goes.
void ZelPlayerLiquid::ThrowPiece(GameObject* piece, float sign, float& fastest)
{
    const float vx = static_cast<float>(draw()) / kSpitXDivisor + kSpitXMin;
    const float vy = static_cast<float>(draw()) / kSpitYDivisor + kSpitYMin;
    if (vx > fastest)
    {
        fastest = vx;
        player->spitRightmost = piece;
    }
    piece->SetScale(kSpitPieceSize, kSpitPieceSize, 1.0f);
    RigidBody* rigid = piece->GetComponent<RigidBody>();
    rigid->width = kSpitPieceSize;
    rigid->height = kSpitPieceSize;
    Transform* transform = piece->GetComponent<Transform>();
    // Moved to the body with zero velocity first, so a piece from an earlier throw starts fresh
    // before the impulse.
    transform->velocity = Vec3(0.0f, 0.0f, 0.0f);
    transform->position = Place().position;
    // Pieces left lying by the last throw were pinned in place.
    rigid->isStatic = false;
    if (!rigid->isStatic)
    {
        rigid->ApplyImpulse(Vec3(sign * vx, vy, 0.0f));
    }
    // Restores an opaque white colour before the piece is shown again.
    piece->GetComponent<Mesh>()->SetColor(Vec3(1.0f, 1.0f, 1.0f), 1.0f);
    piece->RefreshTransform();
    piece->SetActive(true);
}

// Touch-down runs first so KeyStep sees the current falling and settled values. TurnStep runs
// after KeyStep so a turn requested this frame starts at once. The flip comes last so it uses a
// facing TurnStep may just have toggled.
void ZelPlayerLiquid::HandleInput()
{
    TouchDownStep();
    if (Input().IsKeyTriggered(Vk::Down))
    {
        LoopIdleSound();
    }
    KeyStep();
    TurnStep();
    PlayerSheets::SetFlip(Sprites().currentAnimation, facingLeft);
}

void ZelPlayerLiquid::TouchDownStep()
{
    const RigidBody& rigid = Rigid();
    // Ground is a bottom contact in either the map set or the body set.
    const bool grounded = ((rigid.mapContactFlags | rigid.bodyContactFlags) & kContactBottom) != 0;
    // A landing only counts after a fall. The splash also needs the previous Land to have
    // finished, so a bounce during Land does not splash again.
    if (grounded && falling)
    {
        Sprites().Play("Land");
        if (settled)
        {
            Sounds().Play("LiquidSplash");
            GameObject* splash = player->splashEffect;
            const Vec3 at = Place().position;
            splash->GetComponent<Transform>()->position = Vec3(at.x, at.y + kSplashLift, at.z);
            splash->RefreshTransform();
            PlayerSheets::RewindSheet(splash);
            splash->SetActive(true);
        }
        settled = false;
        falling = false;
    }
    // Any downward speed marks the body as falling, set after the touch-down test has used this
    // frame's contacts.
    if (Place().velocity.y < 0.0f)
    {
        falling = true;
    }
    if (!settled && Finished("Land"))
    {
        settled = true;
        Rewind("Land");
    }
    // Fall replaces whatever animation was chosen above while the body is moving down.
    if (falling)
    {
        Sprites().Play("Fall");
    }
}

// Down takes precedence over Left and Right. With no key held, the body idles: its horizontal
// speed is zeroed and the idle loop runs, even in the air.
void ZelPlayerLiquid::KeyStep()
{
    // In the air and while landing the keys change nothing but a stop.
    const bool steady = !falling && settled;
    if (Input().IsKeyDown(Vk::Down))
    {
        if (steady)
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
    if (Input().IsKeyDown(Vk::Right) || Input().IsKeyDown(Vk::Left))
    {
        if (steady)
        {
            Creep(Input().IsKeyDown(Vk::Right));
        }
        return;
    }
    // Idle is not forced during a spit, so the Spit animation can run to its end.
    if (steady && !spitting)
    {
        Sprites().Play("Idle");
        // Rewound so the next Down starts the look-down from its first frame.
        Rewind("Idle-Look");
    }
    LoopIdleSound();
    Place().velocity.x = 0.0f;
}

// facingLeft equal to right means the key points away from the facing. For example, facing left
// and pressing Right requests a turn and does not move the body.
void ZelPlayerLiquid::Creep(bool right)
{
    if (facingLeft == right)
    {
        turnRequested = true;
        return;
    }
    Sprites().Play("Walk");
    // Covers a turn already pending from an earlier frame: Walk plays, but the body does not move
    // until TurnStep ends the turn.
    if (!turnRequested)
    {
        Place().velocity.x = right ? horizontalRate : -horizontalRate;
        LoopMoveSound();
    }
}

// While a turn is pending, the body stops and Turn plays. When Turn finishes, the facing flips,
// the request clears and Idle or Land follows, depending on settled.
void ZelPlayerLiquid::TurnStep()
{
    if (turnRequested)
    {
        Place().velocity.x = 0.0f;
        Sprites().Play("Turn");
    }
    if (Finished("Turn"))
    {
        Rewind("Turn");
        Sprites().Play(settled ? "Idle" : "Land");
        facingLeft = !facingLeft;
        turnRequested = false;
    }
}
