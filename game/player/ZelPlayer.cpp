/*
 * The player is three form objects (Solid, Liquid and Gas), and one of them is the live body at a
 * time. Build makes the forms, the spit pieces, an interaction box, three one-shot effects and
 * three key prompts. Each Update stores the layer, steps any spit, reads the form keys and gas
 * meter when physics runs, and updates and drives the current form. It then moves the interaction
 * box onto the body. ChangeState hands the position from one form object to the next, and Spawn,
 * Teleport and Kill reset or move the state.
 */
#include "game/player/ZelPlayer.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Logging.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/Map.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelSoundManager.h"
#include "game/player/PlayerSheets.h"
#include "game/player/ZelPlayerGas.h"
#include "game/player/ZelPlayerLiquid.h"
#include "game/player/ZelPlayerSolid.h"
#include "game/states/ZelGameLogic.h"
#include "platform/VirtualKeys.h"
#include <algorithm>
#include <cmath>
#include <string>

using namespace KestrelEngine;

namespace
{
// 160/9 in single precision: how far a change to the Solid pushes the body off a wall, floor or ceiling.
constexpr float kFitNudge = 17.777779f;
constexpr float kCarrierNudge = 20.0f;
// This is how far to each side the body's box is probed for walls before changing to the Solid.
constexpr float kFitProbe = 20.0f;
constexpr float kGasLift = 5.0f;
// This is the prompt's height above the body centre as a share of the body height: a body 100 high
// puts the prompt 70 above its centre.
constexpr float kPromptLift = 0.7f;
constexpr float kSpitReach = 25.0f;
constexpr float kSpitHeight = 55.0f;
// Spit counts as resting once the rightmost piece's squared speed is at most 20, a speed of about
// 4.5.
constexpr float kSpitRestSpeedSquared = 20.0f;

Transform* TransformOf(GameObject* object)
{
    return object->GetComponent<Transform>();
}

void PlaceAndShow(GameObject* object, const Vec3& position)
{
    TransformOf(object)->position = position;
    object->RefreshTransform();
    // Rewinding before activating makes an effect replay from its first frame each time it is
    // placed.
    PlayerSheets::RewindSheet(object);
    object->SetActive(true);
}
} // namespace

ZelPlayer::ZelPlayer()
{
    // RunGasMeter moves the meter one unit each time one of these timers fires.
    refillTimer = Timer::GetInstance()->AddTimer(0.0005f);
    drainTimer = Timer::GetInstance()->AddTimer(0.001f);
}

ZelPlayer::~ZelPlayer() = default;

void ZelPlayer::SetBody(GameObject* object)
{
    body = object;
    // bodyRigidBody is cached together with body. Each body change in this code goes through here,
    // so the two stay matched.
    bodyRigidBody = object != nullptr ? object->GetComponent<RigidBody>() : nullptr;
}

void ZelPlayer::Build()
{
    forms[PlayerForm::Solid] = ZelPlayerAttrib(new ZelPlayerSolid(nullptr, this));
    forms[PlayerForm::Liquid] = ZelPlayerAttrib(new ZelPlayerLiquid(nullptr, this));
    forms[PlayerForm::Gas] = ZelPlayerAttrib(new ZelPlayerGas(nullptr, this));
    // The player starts with the Solid's object as its body.
    SetBody(forms[PlayerForm::Solid].GetObject());
    // Fade and rest start at their full durations of 5 s and 10 s; ClearSpitState restores them
    // the same way.
    spitFadeTime = 5.0f;
    spitFadeDuration = 5.0f;
    spitRestTime = 10.0f;
    spitRestDuration = 10.0f;
    BuildSpitPieces();
    interactionBox = Factory::GetInstance()->Create<BoundingBox>(true);
    interactionBox->width = 100.0f;
    interactionBox->height = 100.0f;
    // Update copies width and height into the scale every frame, so changing the width alone
    // resizes the box.
    interactionBox->transform->scale = Vec3(100.0f, 100.0f, 0.0f);
    BuildEffects();
    BuildPrompts();
}

void ZelPlayer::BuildSpitPieces()
{
    Factory* factory = Factory::GetInstance();
    spitPieces.reserve(kSpitPieceCount);
    for (int i = 0; i < kSpitPieceCount; ++i)
    {
        GameObject* piece = factory->Create<GameObject>();
        piece->objectName = "SpitPiece";
        Mesh* mesh = piece->GetComponent<Mesh>();
        mesh->BuildQuad();
        mesh->SetTexture(GamePath(GameKey::TextureFolder) + "Prop_Icetile.png", kGlNearest);
        piece->depthOffset = 0.1f;
        RigidBody* rigid = piece->AddComponent<RigidBody>(nullptr, false);
        rigid->mass = 1.0f;
        rigid->inverseMass = 1.0f;
        rigid->gravityOn = true;
        piece->SetActive(false);
        spitPieces.push_back(piece);
    }
}

void ZelPlayer::BuildEffects()
{
    // The spark is set up looping, then made to play its top row over two rows and stop after two
    // frames of the bottom row.
    sparkEffect = PlayerSheets::MakeSheetObject("FX_Transform_Spark.png", {3, 2, 0.09f, true, -1, -1});
    SpriteAnim* spark = sparkEffect->GetComponent<SpriteAnim>();
    spark->rows[1]->variantsSpanned = 2;
    spark->rows[1]->loop = false;
    spark->rows[0]->frames = 2;
    spark->rows[0]->loop = false;
    sparkEffect->SetScale(150.0f, 150.0f, 1.0f);
    sparkEffect->depthOffset = 1.0f;

    splashEffect = PlayerSheets::MakeSheetObject("Vx/FX_Splash1.png", {4, 4, 0.07f, false, 4, 4});
    splashEffect->SetScale(150.0f, 150.0f, 1.0f);
    splashEffect->depthOffset = 1.5f;

    deathEffect = PlayerSheets::MakeSheetObject("Vx/FX_Death.png", {4, 3, 0.125f, false, 3, -1});
    deathEffect->SetScale(75.0f, 100.0f, 1.0f);
    deathEffect->depthOffset = 1.5f;
}

void ZelPlayer::BuildPrompts()
{
    // The third name is empty, so MakeSheetObject gives that prompt no texture before the
    // transparent one is set below.
    static const char* const kTextures[kPromptCount] = {"UI_Button_Up_Placeholder.png", "UI_Button_Space.png",
                                                        ""};
    for (int i = 0; i < kPromptCount; ++i)
    {
        prompts[i] = PlayerSheets::MakeSheetObject(kTextures[i], {2, 1, 0.3f, true, -1, -1});
        prompts[i]->depthOffset = 1.0f;
        prompts[i]->SetActive(false);
    }
    prompts[0]->SetScale(30.0f, 30.0f, 1.0f);
    prompts[1]->SetScale(90.0f, 20.0f, 1.0f);
    // No trigger shows the third prompt; should one, it shows nothing rather than a white quad.
    prompts[2]->GetComponent<Mesh>()->SetTexture(EnginePath(EngineKey::TextureFolder) + "Transparent.png",
                                                 kGlNearest);
}

void ZelPlayer::Update(Map* layer)
{
    map = layer;
    // Spit pieces keep moving even while physics is halted.
    if (spitActive)
    {
        UpdateSpitPieces();
    }
    if (!haltPhysics)
    {
        if (lifeState == LifeState::Alive)
        {
            ReadFormKeys();
        }
        // The gas meter neither drains nor refills on level 0 or while a death is pending.
        if (!deathPending && ZelGameLogic::GetInstance()->level != 0)
        {
            RunGasMeter();
        }
    }
    // The prompt is placed from the body position before the form updates. Any move made by the
    // form's update reaches the prompt on the next update.
    PlacePrompt();
    CurrentForm().Update(map);
    if (!haltPhysics)
    {
        CurrentForm().HandleInput();
    }
    // The interaction box follows the current body, which may have changed during HandleInput,
    // with its offsets applied.
    const Vec3& centre = TransformOf(body)->position;
    interactionBox->transform->position =
        Vec3(centre.x + interactionBox->offsetX, centre.y + interactionBox->offsetY, centre.z);
    interactionBox->transform->scale = Vec3(interactionBox->width, interactionBox->height, 0.0f);
    interactionBox->Update();
    HideFinishedEffects();
}

void ZelPlayer::ReadFormKeys()
{
    // Each change runs against the form the one before left.
    static constexpr int kFormKeys[PlayerForm::Count] = {'A', 'S', 'D'};
    // Keys A, S and D pick Solid, Liquid and Gas. Example: with A and D pressed in one frame, both
    // changes run in that order, ending as the Gas if both go through.
    for (int index = 0; index < PlayerForm::Count; ++index)
    {
        if (InputSystem::GetInstance()->IsKeyTriggered(kFormKeys[index]))
        {
            ChangeState(index, false, nullptr);
        }
    }
}

void ZelPlayer::RunGasMeter()
{
    Timer* timer = Timer::GetInstance();
    // As the Gas (unless no-death is on), the meter only drains. Below 1, the player is forced to
    // the Solid, or to the Liquid when there is no room for the Solid.
    if (formIndex == PlayerForm::Gas && !noDeath)
    {
        if (timer->Check(drainTimer))
        {
            --gasMeter;
            // Any drain marks the meter not full, so refilling resumes after leaving the Gas.
            gasMeterFull = false;
        }
        if (gasMeter < 1)
        {
            bool blocked = false;
            ChangeState(PlayerForm::Solid, false, &blocked);
            if (blocked)
            {
                ChangeState(PlayerForm::Liquid, false, nullptr);
            }
        }
        return;
    }
    // Example with a max of 100: at 99, one refill tick reaches 100, clamps there and sets full,
    // which stops further refill checks.
    if (!gasMeterFull && timer->Check(refillTimer))
    {
        ++gasMeter;
        if (gasMeter >= gasMeterMax)
        {
            gasMeter = gasMeterMax;
            gasMeterFull = true;
        }
    }
}

void ZelPlayer::HideFinishedEffects()
{
    for (GameObject* effect : {sparkEffect, splashEffect, deathEffect})
    {
        if (effect->active && PlayerSheets::SheetFinished(effect))
        {
            effect->SetActive(false);
        }
    }
}

// Probes the current body's box 20 units to each side for contact on that side. Returns false when
// the Solid would be pinched. Otherwise it nudges the body away from the touched side and returns
// true.
bool ZelPlayer::MakeRoomForSolid()
{
    if (map == nullptr)
    {
        return true; // nothing to collide with
    }
    Transform* transform = TransformOf(body);
    const float x = transform->position.x;
    const float y = transform->position.y;
    const float w = bodyRigidBody->width;
    const float h = bodyRigidBody->height;
    const RigidBody* solid = forms[PlayerForm::Solid].GetObject()->GetComponent<RigidBody>();
    const float W = solid->width;
    const float H = solid->height;
    const bool left = (map->ProbeBox(x - kFitProbe, y, w, h) & kContactLeft) != 0;
    const bool right = (map->ProbeBox(x + kFitProbe, y, w, h) & kContactRight) != 0;
    const bool down = (map->ProbeBox(x, y - kFitProbe, w, h) & kContactBottom) != 0;
    const bool up = (map->ProbeBox(x, y + kFitProbe, w, h) & kContactTop) != 0;
    // Example: with walls touched both left and right, a Solid 60 wide is refused; a Solid 40 wide
    // passes this test and is nudged instead.
    if ((W > 50.0f && left && right) || (H > 50.0f && down && up))
    {
        return false;
    }
    // The four diagonal probes use the Solid's own size, which catches a squeeze that the current
    // body's box does not touch.
    if (W > 50.0f && (map->ProbeBox(x - kFitProbe, y + kFitProbe, W, H) & kContactLeft) != 0 &&
        (map->ProbeBox(x + kFitProbe, y - kFitProbe, W, H) & kContactRight) != 0 &&
        (map->ProbeBox(x + kFitProbe, y + kFitProbe, W, H) & kContactRight) != 0 &&
        (map->ProbeBox(x - kFitProbe, y - kFitProbe, W, H) & kContactLeft) != 0)
    {
        return false;
    }
    // Left contact wins over right, and floor over ceiling: the body moves one nudge away from the
    // first side touched.
    const float dx = left ? kFitNudge : (right ? -kFitNudge : 0.0f);
    float dy = down ? kFitNudge : (up ? -kFitNudge : 0.0f);
    // On a carrier, the vertical nudge is always 20 upward and replaces any floor or ceiling
    // nudge.
    if (onCarrier)
    {
        dy = kCarrierNudge;
    }
    transform->position.x += dx;
    transform->position.y += dy;
    return true;
}

void ZelPlayer::ChangeState(int index, bool force, bool* blocked)
{
    // Nothing happens for the current form, an index outside 0 to 2, or leaving a Solid that is
    // showing Sleep or Recover.
    if (index == formIndex || index < 0 || index >= PlayerForm::Count)
    {
        return;
    }
    if (formIndex == PlayerForm::Solid)
    {
        const std::string& shown = static_cast<ZelPlayerSolid*>(CurrentForm().Form())->CurrentAnimation();
        if (shown == "Sleep" || shown == "Recover")
        {
            return;
        }
    }
    if (index == PlayerForm::Gas)
    {
        // Entering the Gas lifts the body 5 units first, and that lifted position is what the Gas
        // object receives.
        TransformOf(body)->position.y += kGasLift;
    }
    // force skips the room check, as Spawn does; blocked is set only when the check refuses.
    if (index == PlayerForm::Solid && !force && !MakeRoomForSolid())
    {
        if (blocked != nullptr)
        {
            *blocked = true;
        }
        return;
    }
    // Order matters. The old form stops and exits and its position is copied. Then the index
    // switches so CurrentForm names the new form, which gets the position before Enter and then
    // becomes the body.
    CurrentForm().Stop();
    CurrentForm().Exit();
    const Vec3 position = TransformOf(body)->position;
    formIndex = index;
    GameObject* next = CurrentForm().GetObject();
    TransformOf(next)->position = position;
    CurrentForm().Enter();
    SetBody(next);
    if (index == PlayerForm::Gas)
    {
        TransformOf(body)->velocity.x = 0.0f;
    }
    // Ground height restarts from the new body's position.
    lastGroundY = TransformOf(body)->position.y;
    // Spawn sets Alive before its forced change, so the spark is placed here and Spawn hides it
    // again at its end.
    if (lifeState == LifeState::Alive)
    {
        PlaceAndShow(sparkEffect, TransformOf(body)->position);
    }
    EntityManager::GetInstance()->SortByDepth();
}

void ZelPlayer::Kill()
{
    // With noDeath on, the kill is ignored. Otherwise the halt stops Update from reading form
    // keys, running the gas meter and letting the form handle input.
    if (noDeath)
    {
        return;
    }
    lifeState = LifeState::Dead;
    cameraDepthOffset = -0.5f;
    haltPhysics = true;
    TransformOf(body)->velocity = Vec3(0.0f, 0.0f, 0.0f);
    ZelSoundManager::GetInstance()->Play("PlayerDeath");
    ZelSoundManager::GetInstance()->Play("PlayerDeathGrunt");
}

namespace
{
// "p" + n, falling back to "p"; null when the layer has neither.
const Vec3* FindSpawnPoint(const Map& layer, int spawnIndex)
{
    // Example: with 3 named points, index 5, or any negative index (which the unsigned cast makes
    // huge), becomes 0 and looks up "p0"; index 2 looks up "p2". Only a missing key falls back to
    // "p", and an empty set finds nothing.
    int n = spawnIndex;
    if (!layer.namedPoints.empty() &&
        static_cast<unsigned>(spawnIndex) > static_cast<unsigned>(layer.namedPoints.size()) - 1u)
    {
        n = 0;
    }
    auto found = layer.namedPoints.find("p" + std::to_string(n));
    if (found == layer.namedPoints.end())
    {
        found = layer.namedPoints.find("p");
    }
    return found != layer.namedPoints.end() ? &found->second : nullptr;
}
} // namespace

void ZelPlayer::Spawn(Map* layer)
{
    // A restart while dead or respawning starts over alive and visible.
    lifeState = LifeState::Alive;
    cameraDepthOffset = 0.0f;
    // No ice from the last level lies at its old coordinates.
    CancelSpit();
    for (GameObject* piece : spitPieces)
    {
        piece->SetActive(false);
    }
    for (const ZelPlayerAttrib& form : forms)
    {
        form.Reset();
    }
    map = layer;
    if (formIndex == PlayerForm::Solid)
    {
        formIndex = PlayerForm::Liquid; // so that the change below always runs
    }
    ChangeState(PlayerForm::Solid, true, nullptr);
    // Every entry faces right, as the first one does: the form left behind must not hand over the way
    // it last faced (a solid spawned facing away from a crate ignores the first Up).
    facingLeft = false;
    CurrentForm().Enter();
    body->hidden = false;
    // The Solid's respawn effect is hidden and rewound, so it starts from its first frame when it
    // is next shown.
    GameObject* respawn = static_cast<ZelPlayerSolid*>(forms[PlayerForm::Solid].Form())->respawnEffect;
    respawn->SetActive(false);
    PlayerSheets::RewindSheet(respawn);

    // point stays the default vector when there is no layer or no spawn point; the log says
    // whether the layer read no cells.
    Vec3 point;
    if (layer != nullptr)
    {
        if (const Vec3* found = FindSpawnPoint(*layer, spawnIndex))
        {
            point = *found;
        }
        else
        {
            const bool empty = layer->cells.empty();
            LogError("Tile layer \"" + layer->loadedPath +
                     "\": " + (empty ? "no cells were read" : "no spawn point \"p\"") +
                     "; the player starts at the origin");
        }
    }
    // Only the body object is placed here. The other forms get this position when ChangeState
    // hands it over.
    TransformOf(body)->position = Vec3(point.x, point.y, 0.0f);
    lastGroundY = TransformOf(body)->position.y;
    sparkEffect->SetActive(false);
}

void ZelPlayer::Teleport(const Vec3& position)
{
    // Release runs on the current form before all three form objects move to the point. The gas
    // meter is then refilled to its max.
    CurrentForm().Release();
    for (const ZelPlayerAttrib& form : forms)
    {
        if (GameObject* object = form.GetObject())
        {
            TransformOf(object)->position = position;
        }
    }
    gasMeter = gasMeterMax;
}

void ZelPlayer::ShowPrompt(int index)
{
    // With prompts disabled, the reference is dropped without deactivating a prompt already shown.
    if (promptsDisabled)
    {
        shownPrompt = nullptr;
        return;
    }
    const bool valid = index >= 0 && index < kPromptCount;
    if (shownPrompt != nullptr)
    {
        // Asking again for the shown prompt does nothing. Any other request, valid or not, hides
        // the current prompt first. Example: -1 hides it and shows none.
        if (valid && shownPrompt == prompts[index])
        {
            return;
        }
        shownPrompt->SetActive(false);
    }
    shownPrompt = nullptr;
    if (!valid)
    {
        return;
    }
    shownPrompt = prompts[index];
    shownPrompt->SetActive(true);
    PlacePrompt();
    shownPrompt->RefreshTransform();
}

void ZelPlayer::PlacePrompt()
{
    if (shownPrompt == nullptr)
    {
        return;
    }
    const Vec3& at = TransformOf(body)->position;
    TransformOf(shownPrompt)->position = Vec3(at.x, at.y + kPromptLift * bodyRigidBody->height, at.z);
}

bool ZelPlayer::IsOverSpitPieces(const GameObject* object) const
{
    // Before the pieces are measured, or after a clear, no extents exist, so nothing counts as
    // over them.
    if (spitLeftmost == nullptr || spitRightmost == nullptr)
    {
        return false;
    }
    const Vec3& at = object->GetComponent<Transform>()->position;
    const Vec3& left = spitLeftmost->GetComponent<Transform>()->position;
    const Vec3& right = spitRightmost->GetComponent<Transform>()->position;
    // Example: pieces from x 100 to 200 at y 0. An object at (90, 40) is over them, being within
    // 25 sideways and under 55 vertically; one at (230, 0) is not.
    return std::fabs(at.y - left.y) < kSpitHeight && std::min(left.x, right.x) - kSpitReach < at.x &&
           at.x < std::max(left.x, right.x) + kSpitReach;
}

void ZelPlayer::MeasureSpitPieces()
{
    // This runs once per spit. Extents come from the pieces' x positions, and measuring also marks
    // the spit landed, which switches UpdateSpitPieces to its resting phase.
    if (spitMeasured)
    {
        return;
    }
    float smallest = 9999999.0f;
    float largest = -9999999.0f;
    for (GameObject* piece : spitPieces)
    {
        const float x = TransformOf(piece)->position.x;
        if (x < smallest)
        {
            smallest = x;
            spitLeftmost = piece;
        }
        if (x > largest)
        {
            largest = x;
            spitRightmost = piece;
        }
    }
    spitMeasured = true;
    spitLanded = true;
}

void ZelPlayer::UpdateSpitPieces()
{
    // There are two phases. Before landing, the pieces fade with alpha equal to fade time over
    // duration while colliding (5 s of fade gives alpha 0.5 at 2.5 s). After landing, the rest
    // timer counts down, then the pieces turn opaque white and are cleared and pinned.
    const float dt = ClampedFrameDelta();
    auto measureWhenResting = [this]
    {
        if (spitRightmost != nullptr && !spitMeasured &&
            TransformOf(spitRightmost)->velocity.LengthSquared() <= kSpitRestSpeedSquared)
        {
            MeasureSpitPieces();
        }
    };
    auto resolve = [this](GameObject* piece)
    {
        if (map != nullptr)
        {
            map->ResolveCollision(*piece->GetComponent<RigidBody>());
        }
    };
    if (!spitLanded)
    {
        // When the fade runs out, the state is cleared first, so the loop below deactivates every
        // piece in this same update.
        if (spitFadeTime <= 0.0f)
        {
            ClearSpitState();
        }
        const float alpha = spitFadeTime / spitFadeDuration;
        for (GameObject* piece : spitPieces)
        {
            if (!spitActive)
            {
                piece->SetActive(false);
                continue;
            }
            piece->GetComponent<Mesh>()->SetAlpha(alpha);
            resolve(piece);
        }
        measureWhenResting();
        if (spitActive)
        {
            spitFadeTime -= dt;
        }
        return;
    }
    spitRestTime -= dt;
    for (GameObject* piece : spitPieces)
    {
        // This is checked per piece, but the timer was lowered once above, so every piece gets the
        // same answer.
        if (spitRestTime <= 0.0f)
        {
            piece->GetComponent<Mesh>()->SetColor(Vec3(1.0f, 1.0f, 1.0f), 1.0f);
        }
        resolve(piece);
    }
    measureWhenResting();
    if (spitRestTime <= 0.0f)
    {
        // Ending the rest clears the spit and leaves the pieces where they lie, as static bodies.
        ClearSpitState();
        PinSpitPieces();
    }
}

void ZelPlayer::ClearSpitState()
{
    spitFadeTime = spitFadeDuration;
    spitRestTime = spitRestDuration;
    spitLeftmost = spitRightmost = nullptr;
    spitLanded = spitMeasured = spitActive = false;
}

void ZelPlayer::PinSpitPieces()
{
    for (GameObject* piece : spitPieces)
    {
        TransformOf(piece)->velocity = Vec3(0.0f, 0.0f, 0.0f);
        // Pinned pieces stop and turn static; this does not deactivate them.
        piece->GetComponent<RigidBody>()->isStatic = true;
    }
}

void ZelPlayer::CancelSpit()
{
    // Cancelling clears and pins without hiding the pieces; Spawn also deactivates them.
    ClearSpitState();
    PinSpitPieces();
}
