/*
 * Runs the player's interactions with the current level for one frame. Run first lets the player
 * work the wall switches that the previous pass collected. It then clears that list and visits
 * each active, enabled body; each visit re-collects the body's switch, resolves its collisions,
 * makes it static when it is off the player's depth, and then either applies the contact rules or
 * undoes contact from earlier frames. Crates get extra grab, shove and freeze rules for the Solid
 * form. FinishPass then drops stale crate grabs, settles the Up prompt and restarts the state
 * after a level change.
 */
#include "game/states/ZelInteractionRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Transform.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/Manifold.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelRegionalSound.h"
#include "game/audio/ZelSoundManager.h"
#include "game/map/ZelMap.h"
#include "game/objects/ZelBoxSpawner.h"
#include "game/objects/ZelCheckptLogic.h"
#include "game/objects/ZelCrateFreezeLogic.h"
#include "game/objects/ZelDeathLogic.h"
#include "game/objects/ZelFireLogic.h"
#include "game/objects/ZelForceLogic.h"
#include "game/objects/ZelSceneLogic.h"
#include "game/objects/ZelSwitchLogic.h"
#include "game/objects/ZelVentLogic.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayer.h"
#include "game/player/ZelPlayerSolid.h"
#include "game/states/ZelCutScene.h"
#include "game/states/ZelGameLogic.h"
#include "platform/VirtualKeys.h"
#include <algorithm>
#include <cmath>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
// Two z values this close count as one layer, both here and in ResolveLevelBody's layer test.
constexpr float kDepthTolerance = 1e-5f;
// Gas pull reaches objects closer than sqrt(40000) = 200 units; see PullGas for how the three
// values combine.
constexpr float kPullRadiusSquared = 40000.0f;
constexpr float kPullStrength = 75.0f;
constexpr float kPullCap = 3.0f;
// Used twice in HandleCrate: once for the vertical alignment and once for the horizontal gap.
constexpr float kBesideTolerance = 5.0f;
// The x impulse that F gives a crate; its sign comes from the side the player is on.
constexpr float kShoveImpulse = 20000.0f;
constexpr float kExitFadeSpeed = 2.0f;
// Overlay indices passed to StartFade: the black one leads into the cut scene, the loading one is
// used for every other exit.
constexpr int kBlackOverlay = 0;
constexpr int kLoadingOverlay = 2;
constexpr int kKeyF = 'F';
// 0 selects player.prompts[0], the Up prompt that SettleUpPrompt compares against; -1 hides any
// prompt.
constexpr int kUpPrompt = 0;
constexpr int kNoPrompt = -1;

InputSystem& Input()
{
    return *InputSystem::GetInstance();
}

void PlayOnce(const char* id)
{
    ZelSoundManager::GetInstance()->Play(id);
}

Transform& TransformOf(const GameObject& object)
{
    return *object.GetComponent<Transform>();
}

// Object kinds are told apart by exact name throughout this file.
bool Named(const GameObject& object, const char* name)
{
    return object.objectName == name;
}
} // namespace

// playerBody may be null; Run checks it before any rule dereferences it.
ZelInteractionRules::ZelInteractionRules(ZelGameLogic& state)
    : game(state), player(*state.player), playerBody(state.player->bodyRigidBody)
{
}

bool ZelInteractionRules::BoxesOverlap(const BoundingBox* a, const BoundingBox* b)
{
    // Touching edges (a->right == b->left) are not an overlap.
    return a != nullptr && b != nullptr && a->enabled && b->enabled && a->right > b->left &&
           b->right > a->left && a->top > b->bottom && b->top > a->bottom;
}

bool ZelInteractionRules::SameDepth(const GameObject* a, const GameObject* b)
{
    // Only transform z is compared; both objects must carry a Transform.
    return a != nullptr && b != nullptr &&
           std::fabs(TransformOf(*a).position.z - TransformOf(*b).position.z) <= kDepthTolerance;
}

void ZelInteractionRules::Run()
{
    ZelRegionalSound::StopUnclaimed();
    // Rebuilt each pass: TouchGrille sets it again only while a grille is being touched.
    player.onGrille = false;
    // Without a player body no rule runs, but the end-of-pass work (grab, prompt, restart) still
    // happens.
    if (playerBody == nullptr || playerBody->owner == nullptr)
    {
        FinishPass();
        return;
    }
    // The switches come from the list the previous pass filled. The list is cleared straight after
    // so VisitBody can refill it, which means a switch first takes part one frame after its body
    // is visited.
    RunSwitchPass();
    game.switches.clear();
    // The list is looked up again for every index: a body added during the pass is visited too.
    for (std::size_t i = 0; i < game.BodiesOf(game.level).size(); ++i)
    {
        RigidBody* body = game.BodiesOf(game.level)[i];
        if (body == nullptr || body->owner == nullptr || !body->owner->active || !body->enabled)
        {
            continue;
        }
        // An exit stops the pass at once. Later bodies are not visited and FinishPass is skipped,
        // so upAnswers is reset here instead.
        if (VisitBody(*body) == Next::EndPass)
        {
            player.upAnswers = false;
            return;
        }
    }
    FinishPass();
}

void ZelInteractionRules::FinishPass()
{
    FinishCratePass();
    SettleUpPrompt();
    // mapAlphaActive stays set only in a pass that touched a MapAlpha object.
    if (!mapAlphaTouched)
    {
        mapAlphaActive = false;
    }
    // A level exit set a new level: restart once the loading picture covers the screen.
    if (game.level != game.loadedLevel && FadeSystem::GetInstance()->mode != FadeSystem::kFadingIn)
    {
        GameStateManager::GetInstance()->RestartState();
    }
}

void ZelInteractionRules::RunSwitchPass()
{
    const BoundingBox* playerBox = playerBody->owner->GetComponent<BoundingBox>();
    bool toggled = false;
    for (ZelSwitchLogic* aSwitch : game.switches)
    {
        // A presser whose box no longer overlaps the switch releases it. This frame's presses come
        // later, from Touched and from the object collisions.
        if (aSwitch->presser != nullptr && !BoxesOverlap(aSwitch->box, aSwitch->presser))
        {
            aSwitch->presser = nullptr;
        }
        // Only wall switches are worked by hand, and none of them while noDeath is set.
        if (!aSwitch->IsWall() || player.noDeath)
        {
            continue;
        }
        if (!SameDepth(aSwitch->owner, playerBody->owner) || !BoxesOverlap(aSwitch->box, playerBox) ||
            player.airborne)
        {
            continue;
        }
        // Any wall switch in reach keeps the Up prompt alive for SettleUpPrompt, whether or not Up
        // is pressed.
        player.upAnswers = true;
        // Up is read last, so a switch out of reach leaves the press to later readers.
        if (!toggled && !Input().IsKeyTriggered(Vk::Up))
        {
            continue;
        }
        toggled = true;
        ToggleWallSwitch(*aSwitch);
    }
}

void ZelInteractionRules::ToggleWallSwitch(ZelSwitchLogic& wall)
{
    // The switch flips even without a target. The target only chooses the sound: a box spawner
    // plays Respawn unless it is already spawning, and anything else plays the click and a door
    // sound that matches the new state.
    wall.on = !wall.on;
    if (wall.target == nullptr)
    {
        return;
    }
    if (const ZelBoxSpawner* spawner = wall.target->GetComponent<ZelBoxSpawner>())
    {
        if (!spawner->spawning)
        {
            PlayOnce("Respawn");
        }
        return;
    }
    PlayOnce("WallSwitch");
    PlayOnce(wall.on ? "DoorOpen" : "DoorClose");
}

ZelInteractionRules::Next ZelInteractionRules::VisitBody(RigidBody& body)
{
    GameObject& object = *body.owner;
    if (ZelSwitchLogic* aSwitch = object.GetComponent<ZelSwitchLogic>())
    {
        // Collected for the next frame's RunSwitchPass.
        game.switches.push_back(aSwitch);
    }
    // Runs before any depth or form test, so fire is put out on any layer.
    ExtinguishFire(object);
    // Only dynamicStack bodies are moved by collision here; others keep their place.
    if (body.dynamicStack)
    {
        ResolveLevelBody(body, object);
    }
    Visit visit{body, object};
    visit.sameDepth = SameDepth(&object, playerBody->owner);
    // Bodies on other layers neither move nor take forces.
    body.isStatic = !visit.sameDepth;
    // Reach uses the player's interactionBox, whereas wall switches test the body's own bounding
    // box.
    visit.boxHit = BoxesOverlap(player.interactionBox, object.GetComponent<BoundingBox>());
    // With noDeath set, only a fluid's vent entry is left: no pull, death, contact undo or crate
    // rules.
    if (player.noDeath)
    {
        EnterVentAsFluid(visit);
        return Next::Continue;
    }
    // A deadly object on another depth sends the visit to NotTouched. Otherwise a pulled gas still
    // gets the touch rules.
    const bool deadlyElsewhere = PullGas(visit);
    if (!deadlyElsewhere && Touches(visit))
    {
        if (Touched(visit) == Next::EndPass)
        {
            return Next::EndPass;
        }
    }
    else
    {
        NotTouched(visit);
    }
    // Crate rules run whether or not the crate was touched, because "beside" is measured by
    // position and not by contact.
    if (player.formIndex == PlayerForm::Solid && Named(object, "Crate"))
    {
        HandleCrate(visit);
    }
    return Next::Continue;
}

void ZelInteractionRules::ExtinguishFire(GameObject& object)
{
    if (!Named(object, "Fire"))
    {
        return;
    }
    const ZelDeathLogic* death = object.GetComponent<ZelDeathLogic>();
    ZelFireLogic* fire = object.GetComponent<ZelFireLogic>();
    // A Fire deadly to the Solid goes out while the player's spit pieces are over it, whatever the
    // player's form or depth.
    if (death != nullptr && fire != nullptr && death->IsDeadlyTo(PlayerForm::Solid) &&
        player.IsOverSpitPieces(&object))
    {
        fire->Extinguish();
    }
}

void ZelInteractionRules::ResolveLevelBody(RigidBody& body, GameObject& object)
{
    if (Named(object, "Crate"))
    {
        const ZelCrateFreezeLogic* freeze = object.GetComponent<ZelCrateFreezeLogic>();
        // A frozen crate keeps whatever friction it has. An unfrozen one is slippery while spit
        // pieces lie on it and normal otherwise.
        if (freeze == nullptr || !freeze->frozen)
        {
            if (player.IsOverSpitPieces(&object))
            {
                ZelCrateFreezeLogic::SetSlipperyFriction(body);
            }
            else
            {
                ZelCrateFreezeLogic::SetNormalFriction(body);
            }
        }
    }
    // Bodies are resolved before the layer map, so the map's push-out is the last to set the
    // position.
    game.ResolveObjectCollisions(&body);
    // The current layer is the player's; a body on another depth is not in its cells, and resolving it
    // there would push it out of that layer's rock (a crate left behind a vent would be thrown away).
    if (game.currentLayer != nullptr &&
        std::fabs(TransformOf(object).position.z - game.currentLayer->z) <= kDepthTolerance)
    {
        game.currentLayer->ResolveCollision(body);
    }
}

void ZelInteractionRules::EnterVentAsFluid(const Visit& visit)
{
    // Only a fluid form may enter. A real manifold hit is enough here; the reach box is not
    // needed.
    if (player.formIndex == PlayerForm::Solid || !Named(visit.object, "Vent"))
    {
        return;
    }
    if (ComputeManifold(*playerBody, visit.body).hit)
    {
        AnswerUpAtVent(visit.object);
    }
}

void ZelInteractionRules::AnswerUpAtVent(GameObject& object)
{
    ZelVentLogic* vent = object.GetComponent<ZelVentLogic>();
    // A vent with no link leads nowhere: there is no prompt, and Up is left to other readers.
    if (vent == nullptr || vent->linkedVent == nullptr)
    {
        return;
    }
    // The rule shows the prompt itself: every vent that takes the fluid says so, pop-up area or not.
    player.ShowPrompt(kUpPrompt);
    player.upAnswers = true;
    if (Input().IsKeyTriggered(Vk::Up))
    {
        vent->EnterVent();
    }
}

bool ZelInteractionRules::PullGas(const Visit& visit)
{
    const ZelDeathLogic* death = visit.object.GetComponent<ZelDeathLogic>();
    // Without death logic, or with a dead player, there is no pull and the visit carries on
    // normally.
    if (death == nullptr || player.lifeState == LifeState::Dead)
    {
        return false;
    }
    if (!visit.sameDepth)
    {
        return true;
    }
    // Only a Gas player is pulled, and only toward objects deadly to Gas.
    if (!death->IsDeadlyTo(PlayerForm::Gas) || player.formIndex != PlayerForm::Gas)
    {
        return false;
    }
    const Vec3 d = TransformOf(visit.object).position - TransformOf(*playerBody->owner).position;
    const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
    // At distance 0 there is no direction to pull in.
    if (d2 < kPullRadiusSquared && d2 > 0.0f)
    {
        // The force points toward the object and grows as the distance shrinks, capped at 3 times
        // the strength. For example, d2 = 20000 gives ratio 2 and a force of 150; d2 = 10000 gives
        // ratio 4, capped to 3, so 225; at d2 of 40000 or more there is no pull.
        playerBody->AddForce(d / std::sqrt(d2) *
                             (kPullStrength * std::min(kPullCap, kPullRadiusSquared / d2)));
    }
    return false;
}

bool ZelInteractionRules::Touches(const Visit& visit) const
{
    // All three must hold: the same depth, overlap with the reach box, and an actual collision
    // manifold.
    return visit.sameDepth && visit.boxHit && ComputeManifold(*playerBody, visit.body).hit;
}

ZelInteractionRules::Next ZelInteractionRules::Touched(const Visit& visit)
{
    GameObject& object = visit.object;
    // NotTouched clears this mark once contact ends, but only while the mark is still the
    // player's.
    visit.body.lastToucher = playerBody;
    PushGas(visit);
    const ZelDeathLogic* death = object.GetComponent<ZelDeathLogic>();
    // Deadliness is checked against the current form, so the same object can be harmless to one
    // form and deadly to another.
    if (death != nullptr && player.lifeState != LifeState::Dead && death->IsDeadlyTo(player.formIndex))
    {
        player.Kill();
    }
    // The checkpoint is taken before an exit ends the pass, so a checkpoint on the exit object
    // still counts.
    ReachCheckpoint(object);
    // None of the later rules (win flag, floor switch, vent, grille, standing) reach an exit
    // object.
    if (object.HasComponent<ZelSceneLogic>())
    {
        LeaveLevel(object);
        return Next::EndPass;
    }
    if (Named(object, "WinCon"))
    {
        player.winPending = true;
    }
    PressFloorSwitch(object);
    TouchByKind(visit);
    return Next::Continue;
}

void ZelInteractionRules::PushGas(const Visit& visit)
{
    if (!Named(visit.object, "Fan") || player.formIndex != PlayerForm::Gas ||
        player.lifeState == LifeState::Dead)
    {
        return;
    }
    if (const ZelForceLogic* fan = visit.object.GetComponent<ZelForceLogic>())
    {
        playerBody->AddForce(fan->PushAt(TransformOf(*playerBody->owner).position));
    }
}

void ZelInteractionRules::ReachCheckpoint(GameObject& object)
{
    if (ZelCheckptLogic* checkpoint = object.GetComponent<ZelCheckptLogic>())
    {
        game.respawnPoint = checkpoint->RespawnPoint();
        checkpoint->Reach();
    }
}

void ZelInteractionRules::LeaveLevel(GameObject& object)
{
    const ZelSceneLogic& exit = *object.GetComponent<ZelSceneLogic>();
    haltPhysics = true;
    const int from = game.level;
    // game.level now differs from loadedLevel; FinishPass turns that into a restart once the fade
    // is no longer fading in.
    game.level = exit.transitLevel;
    // Level 1 leads through the cut scene, which always brings the player in at the first spawn point.
    if (from == 1)
    {
        player.spawnIndex = 0;
        ZelSoundManager* sounds = ZelSoundManager::GetInstance();
        for (const char* loop : {"SolidMove", "LiquidMove", "GasMove"})
        {
            sounds->Stop(loop);
        }
        // The cut scene is the fade's target state, entered behind the black overlay.
        FadeSystem::GetInstance()->StartFade(ZelCutScene::GetInstance(), kBlackOverlay, kExitFadeSpeed,
                                             FadeSystem::kFadingIn);
        return;
    }
    player.spawnIndex = exit.playerSpawnIndex;
    // With no target state the fade only covers the screen; the restart comes from FinishPass.
    FadeSystem::GetInstance()->StartFade(nullptr, kLoadingOverlay, kExitFadeSpeed, FadeSystem::kFadingIn);
}

void ZelInteractionRules::PressFloorSwitch(GameObject& object)
{
    ZelSwitchLogic* aSwitch = object.GetComponent<ZelSwitchLogic>();
    // A switch that is already held, by the player or a crate, is not taken over and makes no
    // second click.
    if (aSwitch == nullptr || !aSwitch->IsFloor() || aSwitch->presser != nullptr)
    {
        return;
    }
    // RunSwitchPass releases the switch once this box stops overlapping the switch box.
    aSwitch->presser = playerBody->owner->GetComponent<BoundingBox>();
    if (aSwitch->target != nullptr && aSwitch->target->active)
    {
        PlayOnce("FloorSwitch");
    }
}

void ZelInteractionRules::TouchByKind(const Visit& visit)
{
    // One kind rule per touch, first match wins. A Vent touched by the Solid therefore falls
    // through to StandOn like any plain body.
    const bool fluid = player.formIndex == PlayerForm::Liquid || player.formIndex == PlayerForm::Gas;
    if (fluid && Named(visit.object, "Vent"))
    {
        AnswerUpAtVent(visit.object);
    }
    else if (Named(visit.object, "Grille"))
    {
        TouchGrille(visit);
    }
    else if (Named(visit.object, "MapAlpha"))
    {
        mapAlphaTouched = true;
        mapAlphaActive = true;
    }
    else
    {
        StandOn(visit);
    }
}

void ZelInteractionRules::TouchGrille(const Visit& visit)
{
    RigidBody& grille = visit.body;
    // Holding Space as Liquid opens the grille and drops bottom contact, so the liquid falls
    // through this frame.
    if (player.formIndex == PlayerForm::Liquid && Input().IsKeyDown(Vk::Space))
    {
        grille.passThrough = true;
        playerBody->bodyContactFlags &= ~kContactBottom;
        playerBody->mapContactFlags &= ~kContactBottom;
    }
    // A closed grille holds up Liquid and Solid; Gas always passes through.
    if (!grille.passThrough && grille.stackResponse && player.formIndex != PlayerForm::Gas)
    {
        playerBody->bodyContactFlags = playerBody->ResolveStacking(grille);
    }
    player.onGrille = true;
}

void ZelInteractionRules::StandOn(const Visit& visit)
{
    if (visit.body.stackResponse)
    {
        // The side bits that ResolveStacking returns replace any contact flags left by earlier
        // bodies in this pass.
        const int flags = playerBody->ResolveStacking(visit.body);
        playerBody->bodyContactFlags = flags;
        // A side contact with anything but a crate calls the current form's Release.
        if ((flags & (kContactLeft | kContactRight)) != 0 && !Named(visit.object, "Crate"))
        {
            player.CurrentForm().Release();
        }
    }
    // Standing on a carrier (bottom contact) parents the player's transform to it; NotTouched
    // undoes this when contact ends.
    if (visit.body.parentBehavior && (playerBody->bodyContactFlags & kContactBottom) != 0)
    {
        TransformOf(visit.object).AddChild(&TransformOf(*playerBody->owner));
        player.onCarrier = true;
    }
}

void ZelInteractionRules::NotTouched(const Visit& visit)
{
    // An opened grille closes as soon as the player leaves it.
    visit.body.passThrough = false;
    if (visit.body.lastToucher == playerBody)
    {
        visit.body.lastToucher = nullptr;
    }
    Transform& carrier = TransformOf(visit.object);
    // RemoveChild is attempted whenever the carrier has any riders, not only when the player is
    // one of them.
    if (visit.body.parentBehavior && !carrier.riders.empty())
    {
        carrier.RemoveChild(&TransformOf(*playerBody->owner));
        player.onCarrier = false;
    }
}

void ZelInteractionRules::HandleCrate(const Visit& visit)
{
    GameObject& crate = visit.object;
    RigidBody& body = visit.body;
    const Vec3 c = TransformOf(crate).position;
    const Vec3 p = TransformOf(*playerBody->owner).position;
    const float dx = p.x - c.x;
    // side is true when the player is right of or level with the crate, so the crate is on the
    // player's left.
    const bool side = dx >= 0.0f;
    const float hp = playerBody->GetHeight();
    const float wp = playerBody->GetWidth();
    // Vertical: the centres' gap must match the half-height difference, which puts both bottoms
    // level. With hp 40 and a crate 30 high, p.y - c.y should be 5, and anything from 0 to 10
    // exclusive passes. Horizontal: |dx| must be under the half-width sum plus 5 (wp 20, crate 30:
    // |dx| < 30), so overlap passes too.
    const bool beside = std::fabs((p.y - c.y) - (hp / 2 - body.GetHeight() / 2)) < kBesideTolerance &&
                        std::fabs(dx) - (wp / 2 + body.GetWidth() / 2) < kBesideTolerance && visit.sameDepth;
    // facingLeft equal to side means facing the crate. Facing away, or turning, allows no grab
    // now, but a tap during a turn toward the crate is stored for the frame the turn ends.
    if (player.facingLeft != side || player.turning)
    {
        // A tap made while the Solid turns to the crate is down for a frame that no other rule reads.
        if (beside && TurningToward(side) && Input().IsKeyTriggered(Vk::Up))
        {
            player.grabAfterTurn = &crate;
        }
        // On the ground, facing away from the crate hides the prompt.
        if ((playerBody->bodyContactFlags & kContactBottom) != 0)
        {
            player.ShowPrompt(kNoPrompt);
        }
        return;
    }
    if (!beside)
    {
        return;
    }
    // Contacts from earlier bodies this pass are dropped while the Solid stands beside a crate it
    // faces.
    playerBody->bodyContactFlags = 0;
    // A sliding Solid cannot take the crate: no prompt then either.
    if (!player.sliding)
    {
        player.ShowPrompt(kUpPrompt);
        player.upAnswers = true;
    }
    // A grab stored during the turn is used at most once, and it is dropped even while sliding.
    const bool askedInTurn = player.grabAfterTurn == &crate;
    player.grabAfterTurn = nullptr;
    if (!player.sliding && (askedInTurn || Input().IsKeyTriggered(Vk::Up)))
    {
        player.CurrentForm().Grab(&crate);
        // The grabbed crate is stopped dead.
        TransformOf(crate).velocity = Vec3(0.0f, 0.0f, 0.0f);
    }
    // F shoves only a crate at rest with free hands. The crate is pushed away from the player
    // (toward -x when it is on the left). A static crate off the player's depth is not moved, but
    // the request is still flagged. The return keeps a shove and a freeze out of the same frame.
    if (player.handsFree && TransformOf(crate).velocity.IsZero() && Input().IsKeyTriggered(kKeyF))
    {
        if (!body.isStatic)
        {
            body.ApplyImpulse(Vec3(side ? -kShoveImpulse : kShoveImpulse, 0.0f, 0.0f));
        }
        player.shoveRequested = true;
        return;
    }
    FreezeCrate(crate);
}

bool ZelInteractionRules::TurningToward(bool crateOnTheLeft) const
{
    // The player's copies of the turn lag a frame behind the form's: the turn's first frame shows in
    // the form only.
    const ZelPlayerSolid* solid = Solid();
    // The form's target facing must match the crate's side; a turn away from the crate does not
    // count.
    return solid != nullptr && (solid->turning || player.turning) &&
           solid->targetFacingLeft == crateOnTheLeft;
}

const ZelPlayerSolid* ZelInteractionRules::Solid() const
{
    // Null when the Solid slot holds some other form type, which also disables TurningToward.
    return dynamic_cast<const ZelPlayerSolid*>(player.forms[PlayerForm::Solid].Form());
}

void ZelInteractionRules::FinishCratePass()
{
    const ZelPlayerSolid* solid = Solid();
    // A stored grab survives every frame of a Solid turn and is dropped once the turn ends or the
    // form changes.
    const bool turning =
        player.formIndex == PlayerForm::Solid && solid != nullptr && (solid->turning || player.turning);
    if (!turning)
    {
        player.grabAfterTurn = nullptr;
    }
}

void ZelInteractionRules::SettleUpPrompt()
{
    // Only the Up prompt is hidden; any other prompt stays. Clearing upAnswers lets the next
    // frame's readers start fresh.
    if (!player.upAnswers && player.shownPrompt == player.prompts[kUpPrompt])
    {
        player.ShowPrompt(kNoPrompt);
    }
    player.upAnswers = false;
}

void ZelInteractionRules::FreezeCrate(GameObject& crate)
{
    ZelCrateFreezeLogic* freeze = crate.GetComponent<ZelCrateFreezeLogic>();
    // Each of the four conditions must hold: free hands, freeze logic present, not yet frozen, and
    // LShift pressed. A frozen crate then keeps its friction in ResolveLevelBody.
    if (!player.handsFree || freeze == nullptr || freeze->frozen || !Input().IsKeyTriggered(Vk::LShift))
    {
        return;
    }
    freeze->Freeze();
    player.freezeRequested = true;
}
