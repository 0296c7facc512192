#pragma once
#include "game/player/ZelPlayerBase.h"

namespace KestrelEngine
{
class ParticleSystem;
class RigidBody;
class Transform;
} // namespace KestrelEngine
class ZelPlayer;

// The gas form: a cloud of particles streaming from an invisible body, with a pair of eyes that follow
// it. It rises on its own and drifts sideways under the arrow keys, keeping its drift when they are let go.
class ZelPlayerGas : public ZelPlayerBase
{
public:
    static constexpr float kAcceleration = 150.0f;
    static constexpr float kMinRiseSpeed = 140.0f;
    static constexpr float kMaxDriftSpeed = 300.0f;
    // Share of the rise speed above the minimum lost per second of fixed time.
    static constexpr float kRiseDecay = 0.01f;

    // The player passes a null map.
    ZelPlayerGas(KestrelEngine::Map* layer, ZelPlayer* owner);

    void Enter() override;
    void Exit() override;
    void Reset() override;
    void Update(KestrelEngine::Map* layer) override;
    void FixedUpdate(KestrelEngine::Map* layer) override;
    void HandleInput() override;
    void Deactivate() override;
    void SyncAttachments() override;
    void Stop() override;
    void Grab(KestrelEngine::GameObject* object) override;
    void Release() override {}

    KestrelEngine::ParticleSystem& Cloud() const;

    float minRiseSpeed = kMinRiseSpeed;
    float maxDriftSpeed = kMaxDriftSpeed;
    ZelPlayer* player = nullptr;
    KestrelEngine::GameObject* eyes = nullptr;
    bool facingLeft = false;

private:
    void BuildCloud();
    void BuildEyes();
    KestrelEngine::Transform& Place() const;
    void FollowBody();
    void DeadStep();
};
