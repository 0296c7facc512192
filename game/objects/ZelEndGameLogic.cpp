/*
 * Plays the end-of-game sequence. Deserialize registers six mirrored scientist animations and
 * builds a separate zone object with a box from the record. Each Update checks whether the
 * player's body overlaps the armed zone at the same depth. On entry it sets running, locks input
 * and moves the camera in. While running, HoldPlayer keeps the player a solid facing left and
 * disarms the zone. StepChain then moves the scientist to the next animation each time one
 * finishes, and Shoot ends the run, resets the game for the menu level and fades to the end scene.
 * Reset rearms everything for a revisit.
 */
#include "game/objects/ZelEndGameLogic.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Serializer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/BoundingBox.h"
#include "game/audio/ZelSoundManager.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelCutScene.h"
#include "game/states/ZelEndScene.h"
#include "game/states/ZelGameKeys.h"
#include "game/states/ZelGameLogic.h"
#include "game/states/ZelInteractionRules.h"
#include <cmath>
#include <imgui.h>

using namespace KestrelEngine;

namespace
{
// The zone rearms once the player's depth differs from the zone's by more than this.
constexpr float kDepthTolerance = 1e-5f;
constexpr float kCameraMovesIn = -0.5f;
constexpr int kBlackOverlay = 0;

struct ScientistSheet
{
    const char* name;
    const char* texture;
    int frames;
    int variants;
    float secondsPerFrame;
    bool loop;
    int variantsPerAnimation;
};

// Added in this order; the last one added would be current, so "IdleRight" is played afterwards.
constexpr ScientistSheet kSheets[] = {
    {ZelEndGameLogic::kIdleRight, "Scientist_1_Idle_Right.png", 4, 1, 0.2f, true, -1},
    {ZelEndGameLogic::kHeadTurn, "Scientist_2_Head_turn.png", 4, 1, 0.15f, false, -1},
    {ZelEndGameLogic::kIdleLeft, "Scientist_3_Idle_Left.png", 4, 1, 0.2f, false, -1},
    {ZelEndGameLogic::kTakeGun, "Scientist_4_Take_out_Gun.png", 4, 2, 0.2f, false, 2},
    {ZelEndGameLogic::kIdleAim, "Scientist_5_Aim_Idle.png", 4, 1, 0.2f, false, -1},
    {ZelEndGameLogic::kShoot, "Scientist_6_Shoot.png", 1, 1, 0.2f, false, -1},
};

// The sheets are drawn the other way round from how the scene shows them.
void Mirror(SpriteAnim* anim)
{
    // GetAnimation can return null, so a missing animation is skipped.
    if (anim == nullptr)
    {
        return;
    }
    anim->flipX = true;
    if (anim->linkedMesh != nullptr)
    {
        anim->linkedMesh->uploaded = false;
    }
}

// A missing animation counts as unfinished, so the chain stops there instead of skipping ahead.
bool Finished(SpritesHandler& sprites, const char* name)
{
    const SpriteAnim* anim = sprites.GetAnimation(name);
    return anim != nullptr && anim->IsFinished();
}

ZelPlayer* Player()
{
    return ZelGameLogic::GetInstance()->player;
}
} // namespace

template <>
void KestrelEngine::CreateComponent<ZelEndGameLogic>(GameObject* object, Serializer* serializer,
                                                     const std::string& name)
{
    // The sprite set is added after the component, which is fine because Sprites() looks it up at
    // each call; it only has to exist before Deserialize.
    ZelEndGameLogic* made = object->AddComponent<ZelEndGameLogic>();
    made->name = name;
    if (!object->HasComponent<SpritesHandler>())
    {
        object->AddComponent<SpritesHandler>();
    }
    if (serializer != nullptr)
    {
        made->Deserialize(*serializer);
    }
}

SpritesHandler* ZelEndGameLogic::Sprites() const
{
    return owner != nullptr ? owner->GetComponent<SpritesHandler>() : nullptr;
}

void ZelEndGameLogic::Deserialize(Serializer& serializer)
{
    if (SpritesHandler* sprites = Sprites())
    {
        for (const ScientistSheet& sheet : kSheets)
        {
            sprites->AddAnimation(sheet.name, GamePath(GameKey::TextureFolder) + sheet.texture, kGlNearest,
                                  EnginePath(EngineKey::WorldVertexShader),
                                  EnginePath(EngineKey::FragmentShader));
            SpriteAnim* anim = sprites->GetAnimation(sheet.name);
            // Assumes AddAnimation has registered the name, so the lookup is not checked for null.
            anim->SetAnimation(sheet.frames, sheet.variants, sheet.secondsPerFrame, sheet.loop,
                               sheet.variantsPerAnimation);
            Mirror(anim);
        }
        sprites->Play(kIdleRight);
    }
    // A separate object whose transform is set from the record, so the zone stays put when the
    // scientist moves. For example, the record 10 2 0 4 3 places it at (10, 2, 0) with width 4 and
    // height 3.
    endZone = Factory::GetInstance()->Create<GameObject>();
    Transform* zone = endZone->GetComponent<Transform>();
    RecordReader record(serializer, "\"EndGame\" record");
    record.Float("zone x", zone->position.x);
    record.Float("zone y", zone->position.y);
    record.Float("zone z", zone->position.z);
    record.Float("zone width", zone->scale.x);
    record.Float("zone height", zone->scale.y);
    record.ReportShort();
    if (!endZone->HasComponent<BoundingBox>())
    {
        BoundingBox* box = endZone->AddComponent<BoundingBox>();
        // With no owner transform, the box keeps the bounds set here and does not follow the
        // zone's transform.
        box->ownerTransform = nullptr;
        box->SetBounds(zone->position, zone->scale.x, zone->scale.y);
    }
}

void ZelEndGameLogic::Serialize(Serializer& /*serializer*/) {}

void ZelEndGameLogic::Reset()
{
    if (SpritesHandler* sprites = Sprites())
    {
        sprites->ResetAnimations();
        sprites->Play(kIdleRight);
    }
    running = false;
    if (ZelPlayer* player = Player())
    {
        player->inputLocked = false;
    }
    // Without this the zone stays spent after a finished game, and the next game could never end.
    if (endZone != nullptr)
    {
        endZone->active = true;
    }
}

// Expects a non-null endZone, player and player body; Update checks all three first.
bool ZelEndGameLogic::PlayerEntered() const
{
    const ZelPlayer* player = Player();
    return endZone->active && ZelInteractionRules::SameDepth(endZone, player->body) &&
           ZelInteractionRules::BoxesOverlap(endZone->GetComponent<BoundingBox>(),
                                             player->body->GetComponent<BoundingBox>());
}

void ZelEndGameLogic::Update()
{
    ZelPlayer* player = Player();
    if (endZone == nullptr || player == nullptr || player->body == nullptr)
    {
        return;
    }
    // HoldPlayer disarms the zone, so entering the zone starts the run only once until it is
    // rearmed.
    if (PlayerEntered())
    {
        running = true;
        player->inputLocked = true;
        player->cameraDepthOffset = kCameraMovesIn;
    }
    const float zoneZ = endZone->GetComponent<Transform>()->position.z;
    const float bodyZ = player->body->GetComponent<Transform>()->position.z;
    // Leaving the zone's depth rearms it. While running, HoldPlayer disarms it again in the same
    // update, so the rearm only sticks once the run has ended.
    if (std::fabs(zoneZ - bodyZ) > kDepthTolerance)
    {
        endZone->active = true;
    }
    if (running)
    {
        // This runs on every update while running, not only on the update the player entered.
        HoldPlayer();
    }
    // Runs even when not running, so the chain carries on after Shoot clears running.
    StepChain();
}

void ZelEndGameLogic::HoldPlayer()
{
    if (SpritesHandler* sprites = Sprites())
    {
        sprites->Play(kHeadTurn);
    }
    ZelPlayer* player = Player();
    player->ChangeState(PlayerForm::Solid, false, nullptr);
    ZelSoundManager::GetInstance()->Stop("SolidMove");
    // A gas that could not turn solid has no sprite set to face left with.
    if (SpritesHandler* body = player->body->GetComponent<SpritesHandler>())
    {
        body->Play("Idle");
        Mirror(body->GetAnimation("Idle"));
    }
    endZone->active = false;
}

void ZelEndGameLogic::StepChain()
{
    SpritesHandler* sprites = Sprites();
    if (sprites == nullptr)
    {
        return;
    }
    if (Finished(*sprites, kHeadTurn))
    {
        sprites->Play(kIdleLeft);
    }
    if (Finished(*sprites, kIdleLeft))
    {
        sprites->Play(kTakeGun);
    }
    if (Finished(*sprites, kTakeGun))
    {
        sprites->Play(kIdleAim);
    }
    // The running check makes Shoot fire once, because Shoot clears running before IdleAim is
    // checked again.
    if (Finished(*sprites, kIdleAim) && running)
    {
        Shoot();
    }
}

void ZelEndGameLogic::Shoot()
{
    running = false;
    ZelPlayer* player = Player();
    player->noDeath = !player->noDeath;
    player->inputLocked = false;
    Sprites()->Play(kShoot);
    ZelSoundManager::GetInstance()->Play("Endshoot");
    ZelGameLogic* game = ZelGameLogic::GetInstance();
    game->level = 0;
    game->menuScreen = 0;
    // The game is over: the menu level comes back without the test keys.
    game->debugMode = false;
    ZelGameKeys::CloseDesignerTools();
    ZelCutScene::GetInstance()->currentSlide = 0;
    // The next run of level 2 starts asleep again.
    player->wokeUp = false;
    // The fade targets the end scene, so the state reset above is finished before it starts.
    FadeSystem::GetInstance()->StartFade(ZelEndScene::GetInstance(), kBlackOverlay, kFadeSpeed,
                                         FadeSystem::kFadingIn);
}

bool ZelEndGameLogic::Inspect(GameObject* object)
{
    // The passed object is used when given; otherwise the owner is.
    GameObject* holder = object != nullptr ? object : owner;
    bool kept = true;
    ImGui::PushStyleVar(ImGuiStyleVar_IndentSpacing, 0.0f);
    if (ImGui::TreeNodeEx("EndGame", ImGuiTreeNodeFlags_DefaultOpen))
    {
        ImGui::Separator();
        ImGui::NewLine();
        ImGui::NewLine();
        ImGui::SameLine(100.0f);
        // Removal deletes this component: nothing below may touch its members.
        if (ImGui::Button("Remove Component") && holder != nullptr)
        {
            holder->RemoveComponent<ZelEndGameLogic>();
            kept = false;
        }
        ImGui::Separator();
        ImGui::TreePop();
    }
    ImGui::PopStyleVar();
    return kept;
}
