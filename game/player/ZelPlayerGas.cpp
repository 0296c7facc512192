/*
 * The gas form builds a body with no gravity, a particle cloud and a pair of eyes, then Exits so
 * it starts hidden. Enter shows it and starts the looping move sound. HandleInput integrates the
 * sideways drift, FixedUpdate keeps the vertical speed at or above the minimum, and Update moves
 * the emitter and eyes to the body, or reports a death. It reads and writes the owning ZelPlayer's
 * lifeState, deathPending, facingLeft, cameraDepthOffset and lastGroundY directly.
 */
#include "game/player/ZelPlayerGas.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/Map.h"
#include "engine/physics/Particle.h"
#include "engine/physics/ParticleInfo.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelSoundManager.h"
#include "game/player/PlayerSheets.h"
#include "game/player/ZelPlayer.h"
#include "platform/VirtualKeys.h"
#include <algorithm>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
// The cloud: a pool of 200, four more on every update from the body, for as long as the form lives.
constexpr int kCloudPool = 200;
constexpr float kCloudBurst = 4.0f;
constexpr int kCloudShape = 0;
constexpr float kEndless = -1.0f;
constexpr float kParticleSize = 15.0f;
constexpr float kParticleLifetime = 0.65f;
constexpr float kParticleSpeed = 80.0f;
constexpr float kEyesSize = 25.0f;
constexpr float kEyesDepthOffset = 0.25f;

// Dereferences the sound singleton with no check, so the manager must exist before any gas form
// plays or stops a sound.
ZelSoundManager& Sounds()
{
    return *ZelSoundManager::GetInstance();
}
} // namespace

ZelPlayerGas::ZelPlayerGas(Map* layer, ZelPlayer* owner) : player(owner)
{
    map = layer;
    // This is an acceleration here, which HandleInput scales by the frame time.
    horizontalRate = kAcceleration;
    body = Factory::GetInstance()->Create<GameObject>();
    body->objectName = "PlayerGas";
    // Gravity is off, and the vertical speed comes from FixedUpdate alone.
    body->AddComponent<RigidBody>()->gravityOn = false;
    BuildCloud();
    BuildEyes();
    // Exit writes this form's facingLeft, still false, into the player, so owner must already be
    // valid at construction.
    Exit();
}

void ZelPlayerGas::BuildCloud()
{
    ParticleSystem* cloud = body->AddComponent<ParticleSystem>(
        kCloudPool, kCloudBurst, kCloudShape, GamePath(GameKey::TextureFolder) + "Particle_Gas.png", kEndless,
        true);
    cloud->info->size = kParticleSize;
    cloud->info->lifetime = kParticleLifetime;
    cloud->info->speed = kParticleSpeed;
    cloud->info->colour = Vec3(1.0f, 1.0f, 1.0f);
}

void ZelPlayerGas::BuildEyes()
{
    eyes = Factory::GetInstance()->Create<GameObject>();
    eyes->objectName = "PlayerGasEyes";
    // The new object must already carry a Mesh, since its quad is built straight away.
    Mesh* mesh = eyes->GetComponent<Mesh>();
    mesh->BuildQuad();
    mesh->SetTexture(GamePath(GameKey::TextureFolder) + "gas_eyes.png", kGlNearest);
    eyes->SetScale(kEyesSize, kEyesSize, 1.0f);
    eyes->depthOffset = kEyesDepthOffset;
}

// The ParticleSystem is added by BuildCloud in the constructor, so it stays valid for the form's
// whole life.
ParticleSystem& ZelPlayerGas::Cloud() const
{
    return *body->GetComponent<ParticleSystem>();
}

Transform& ZelPlayerGas::Place() const
{
    return *body->GetComponent<Transform>();
}

// Restores the 40 by 40 collision size and the white, opaque mesh, and restarts the cloud at the
// body's current place.
void ZelPlayerGas::Reset()
{
    RigidBody* rigid = body->GetComponent<RigidBody>();
    rigid->width = 40.0f;
    rigid->height = 40.0f;
    body->GetComponent<Mesh>()->SetColor(Vec3(1.0f, 1.0f, 1.0f), 1.0f);
    ParticleSystem& cloud = Cloud();
    cloud.emitterPosition = Place().position;
    // The particles sort with the body.
    for (Particle* particle : cloud.particles)
    {
        particle->depthOffset = body->depthOffset;
        // Each particle keeps a pointer to the body's position z, so its depth tracks the body
        // from here on.
        particle->depthRef = &Place().position.z;
    }
    // Turns back on the emission that Deactivate switched off.
    cloud.enabled = true;
}

void ZelPlayerGas::Enter()
{
    // The cloud keeps the facing it was given until the arrows drift it.
    facingLeft = player->facingLeft;
    Sounds().Play("GasMove", true);
    eyes->SetActive(true);
    // Runs last, so the body's matrices are current when it becomes visible.
    Activate();
}

void ZelPlayerGas::Exit()
{
    Sounds().Stop("GasMove");
    eyes->SetActive(false);
    // Hands the cloud's facing back, so the next form starts facing the same way.
    player->facingLeft = facingLeft;
    body->SetActive(false);
}

void ZelPlayerGas::Stop()
{
    // Only the velocity is cleared; the cloud keeps emitting.
    Place().velocity = Vec3(0.0f, 0.0f, 0.0f);
}

// Unlike Exit, this also hides every live particle and stops emission, and it leaves the player's
// facingLeft untouched.
void ZelPlayerGas::Deactivate()
{
    body->SetActive(false);
    eyes->SetActive(false);
    Place().velocity = Vec3(0.0f, 0.0f, 0.0f);
    ParticleSystem& cloud = Cloud();
    for (Particle* particle : cloud.particles)
    {
        particle->SetActive(false);
    }
    cloud.enabled = false;
    Sounds().Stop("GasMove");
}

void ZelPlayerGas::SyncAttachments()
{
    eyes->GetComponent<Transform>()->position = Place().position;
}

void ZelPlayerGas::Grab(GameObject* object)
{
    heldObject = object;
}

void ZelPlayerGas::Update(Map* layer)
{
    map = layer;
    // On the first update after a respawn, the player is set Alive, the camera depth offset is
    // reset and the current height becomes lastGroundY; nothing follows the body that frame.
    if (player->lifeState == LifeState::Respawning)
    {
        player->cameraDepthOffset = 0.0f;
        player->lifeState = LifeState::Alive;
        player->lastGroundY = Place().position.y;
        body->hidden = false;
        return;
    }
    // DeadStep runs only on a Dead update while deathPending is false. Because it sets that flag,
    // it runs once per death, and after that the cloud follows again.
    if (player->lifeState != LifeState::Dead || player->deathPending)
    {
        FollowBody();
        return;
    }
    DeadStep();
}

void ZelPlayerGas::FollowBody()
{
    Cloud().emitterPosition = Place().position;
    eyes->GetComponent<Transform>()->position = Place().position;
}

void ZelPlayerGas::DeadStep()
{
    // No dying animation: the death effect shows and the death is reported at once.
    GameObject* effect = player->deathEffect;
    // Restarts the effect only if its sheet has finished, so a death effect that is still playing
    // is not rewound.
    if (PlayerSheets::SheetFinished(effect))
    {
        effect->GetComponent<Transform>()->position = Place().position;
        effect->RefreshTransform();
        PlayerSheets::RewindSheet(effect);
        effect->SetActive(true);
    }
    player->deathPending = true;
}

void ZelPlayerGas::FixedUpdate(Map* layer)
{
    map = layer;
    // Below the minimum the speed snaps up to it. Above it, the speed loses kRiseDecay of itself
    // per second: 240 with a 0.02 s step loses 240*0.01*0.02 = 0.048 a tick. Exactly the minimum
    // is left as it is.
    float& rise = Place().velocity.y;
    if (rise < minRiseSpeed)
    {
        rise = minRiseSpeed;
    }
    else if (rise > minRiseSpeed)
    {
        rise -= rise * kRiseDecay * static_cast<float>(GameEngine::GetInstance()->fixedStep);
    }
    // Skipped when the caller passes a null layer.
    if (map != nullptr)
    {
        map->ResolveParticleCollisions(Cloud());
    }
}

void ZelPlayerGas::HandleInput()
{
    InputSystem* input = InputSystem::GetInstance();
    // At 150 over a 1/60 s frame, holding a key adds 2.5 to the drift each frame, so reaching 300
    // takes about two seconds.
    const float dt = ClampedFrameDelta();
    float& drift = Place().velocity.x;
    if (input->IsKeyDown(Vk::Right))
    {
        drift += horizontalRate * dt;
        facingLeft = false;
    }
    // With both keys held the changes cancel, and Left sets the facing because it is read second.
    if (input->IsKeyDown(Vk::Left))
    {
        drift -= horizontalRate * dt;
        facingLeft = true;
    }
    // The drift is clamped but never damped here, so it stays when the keys are let go.
    drift = std::clamp(drift, -maxDriftSpeed, maxDriftSpeed);
}
