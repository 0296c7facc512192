/*
 * Drives a crate's look and friction through three states: normal, frozen and vanished. Freeze, or
 * a frozen record, starts the crate's single thaw countdown, and Update thaws the crate when
 * thawTimer ticks. Despawn and Restore are the box spawner's start and end of a respawn. Each
 * change of look rewinds the animation before playing it, and the vanish and restore steps refresh
 * the owner's transform so the change shows at once.
 */
#include "game/objects/ZelCrateFreezeLogic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serializer.h"
#include "engine/core/Timer.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/RigidBody.h"
#include "game/player/PlayerSheets.h"

using namespace KestrelEngine;

namespace
{
constexpr const char* kFrozen = "Frozen";
constexpr const char* kNormal = "Normal";
constexpr const char* kDespawn = "Despawn";

void SetFriction(RigidBody& body, float staticFriction, float dynamicFriction, float restitution)
{
    body.staticFriction = staticFriction;
    body.dynamicFriction = dynamicFriction;
    body.restitution = restitution;
}
} // namespace

void ZelCrateFreezeLogic::SetNormalFriction(RigidBody& body)
{
    SetFriction(body, 0.2f, 0.15f, 0.0f);
}

void ZelCrateFreezeLogic::SetSlipperyFriction(RigidBody& body)
{
    SetFriction(body, 0.0f, 0.0f, 0.05f);
}

RigidBody* ZelCrateFreezeLogic::Body() const
{
    return owner->GetComponent<RigidBody>();
}

void ZelCrateFreezeLogic::Deserialize(Serializer& serializer)
{
    for (std::string& texture : textures)
    {
        serializer.ReadWord(texture);
    }
    // The read starts from the current value, and a nonzero int means frozen. The recorded timer
    // id is read only to keep the record's order, then dropped.
    int frozenValue = frozen ? 1 : 0;
    // The record's timer id names a timer of another object, or none: a frozen crate counts its own.
    int recordedTimer = 0;
    serializer.ReadInt(frozenValue);
    serializer.ReadInt(recordedTimer);
    frozen = frozenValue != 0;
    if (frozen)
    {
        // A crate saved frozen begins its 5 s countdown at load time.
        StartThawTimer();
    }
    SpritesHandler* sprites = owner->AddComponent<SpritesHandler>();
    PlayerSheets::AddAnimation(*sprites, kFrozen, textures[FrozenLook], {1, 1, 0.0f, true, -1, -1});
    PlayerSheets::AddAnimation(*sprites, kNormal, textures[NormalLook], {1, 1, 0.0f, true, -1, -1});
    PlayerSheets::AddAnimation(*sprites, kDespawn, textures[VanishLook], {3, 3, 0.1f, false, 3, -1});
}

void ZelCrateFreezeLogic::Serialize(Serializer& /*serializer*/)
{
    // The serialiser has no writer: the record would be the three textures, frozen and a timer id.
}

void ZelCrateFreezeLogic::StartThawTimer()
{
    Timer* timer = Timer::GetInstance();
    // The timer is created on first use only. Later calls reuse the same id, set its duration
    // again and rewind it, so repeated freezes never add timers.
    if (ownThawTimer == kNoTimer)
    {
        ownThawTimer = timer->AddTimer(kThawSeconds);
    }
    timer->SetDuration(ownThawTimer, kThawSeconds);
    timer->Reset(ownThawTimer);
    thawTimer = ownThawTimer;
}

void ZelCrateFreezeLogic::Update()
{
    // Despawn sets thawTimer to kNoTimer and clears frozen, so a vanished crate never thaws here.
    if (!frozen || !Timer::GetInstance()->Check(thawTimer))
    {
        return;
    }
    if (RigidBody* body = Body())
    {
        // Thawing writes back the normal set (static 0.2, dynamic 0.15, no bounce), whereas a
        // frozen crate has zero friction and a slight bounce.
        SetNormalFriction(*body);
    }
    owner->GetComponent<Mesh>()->SetColor(Vec3(1.0f, 1.0f, 1.0f), 1.0f);
    frozen = false;
    PlayFromStart(kNormal);
}

void ZelCrateFreezeLogic::Freeze()
{
    frozen = true;
    if (RigidBody* body = Body())
    {
        SetSlipperyFriction(*body);
    }
    StartThawTimer();
    PlayFromStart(kFrozen);
    ShowNow();
    owner->RefreshTransform();
}

void ZelCrateFreezeLogic::Despawn()
{
    PlayFromStart(kDespawn);
    if (RigidBody* body = Body())
    {
        SetNormalFriction(*body);
    }
    owner->GetComponent<Mesh>()->SetAlpha(0.0f);
    ShowNow();
    CopyMatrixToMesh();
    frozen = false;
    thawTimer = kNoTimer;
}

void ZelCrateFreezeLogic::Restore()
{
    PlayFromStart(kNormal);
    if (SpritesHandler* sprites = owner->GetComponent<SpritesHandler>();
        sprites != nullptr && sprites->currentAnimation != nullptr)
    {
        // Updating the UVs now shows the Normal frame this frame rather than after the next sprite
        // update.
        sprites->currentAnimation->UpdateUV();
    }
    // Friction is left as Despawn set it.
    Mesh* mesh = owner->GetComponent<Mesh>();
    mesh->SetColor(Vec3(1.0f, 1.0f, 1.0f), 1.0f);
    mesh->SetAlpha(1.0f);
    CopyMatrixToMesh();
}

void ZelCrateFreezeLogic::PlayFromStart(const std::string& animation)
{
    SpritesHandler* sprites = owner->GetComponent<SpritesHandler>();
    if (sprites == nullptr)
    {
        return;
    }
    if (SpriteAnim* anim = sprites->GetAnimation(animation))
    {
        anim->Reset();
    }
    sprites->Play(animation);
}

// The sprite set shows the new look this frame.
void ZelCrateFreezeLogic::ShowNow()
{
    if (SpritesHandler* sprites = owner->GetComponent<SpritesHandler>())
    {
        sprites->Update();
    }
}

void ZelCrateFreezeLogic::CopyMatrixToMesh()
{
    owner->RefreshTransform();
}
