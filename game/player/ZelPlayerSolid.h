#pragma once
#include "game/player/ZelPlayerBase.h"
#include <string>

namespace KestrelEngine
{
class RigidBody;
class SpriteAnim;
class SpritesHandler;
class Transform;
} // namespace KestrelEngine
class ZelPlayer;

// The solid form: walks, turns, jumps, looks down, dies from long falls, pushes and pulls a held crate,
// slides on landed spit pieces, plays the shove and freeze gestures, sleeps and wakes at the start of
// level 2 and plays its own respawn effect. The form the player returns to on spawn and respawn.
class ZelPlayerSolid : public ZelPlayerBase
{
public:
    static constexpr float kBaseWalkSpeed = 200.0f;
    static constexpr float kJumpSpeed = 600.0f;
    // A touch-down after a longer fall kills; after one longer than the landing height it thuds.
    static constexpr float kDeadlyFall = 350.0f;
    static constexpr float kLandingSoundFall = 200.0f;

    // The player passes a null map.
    ZelPlayerSolid(KestrelEngine::Map* layer, ZelPlayer* owner);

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
    void Release() override;

    // Name of the animation now shown.
    const std::string& CurrentAnimation() const;

    bool inputReady = true;
    bool airborne = true;
    bool landing = false;
    bool facingLeft = false;
    bool turning = false;
    bool targetFacingLeft = false;
    bool sliding = false;
    bool busy = false;
    bool locked = false;
    // One timer for every shove and freeze gesture of this Solid.
    int busyTimer = 0;
    float baseWalkSpeed = kBaseWalkSpeed;
    KestrelEngine::GameObject* respawnEffect = nullptr;
    KestrelEngine::GameObject* sleepEffect = nullptr;
    KestrelEngine::GameObject* keyEffect = nullptr;
    ZelPlayer* player = nullptr;

    // Shared by every Solid.
    static inline bool landingSoundDue = false;
    // -1 none, 1 sliding left, 2 sliding right.
    static inline int slideDirection = -1;
    static inline bool shoveAlternation = true;

private:
    // How long the freeze and shove gestures keep the Solid busy.
    static constexpr float kFreezeSeconds = 1.0f;
    static constexpr float kShoveSeconds = 0.6f;
    void BuildBody();
    void BuildAnimations();
    void BuildEffects();
    KestrelEngine::SpritesHandler& Sprites() const;
    // Null for a name that was never added.
    KestrelEngine::SpriteAnim* Anim(const std::string& name) const;
    bool Finished(const std::string& name) const;
    void Rewind(const std::string& name) const;
    KestrelEngine::RigidBody& Rigid() const;
    KestrelEngine::Transform& Place() const;

    void RespawnStep();
    void WakeUpStep();
    void AliveStep();
    void HoldStep();
    void GestureStep();
    // One timer serves every gesture: set to this gesture's length and started over.
    void StartGesture(const std::string& animation, float seconds);
    void DeadStep();
    void IdleStop();
    // Landing, jumping and walking off edges; answers whether the body stands on something.
    bool GroundStep();
    void Land();
    void DirectionStep();
    void MoveStep(bool right);
    void WalkOnGround(bool right);
    void SlideStep();
    void TurnStep();
    void HeldCrateStep(bool grounded);
    void DropHeld();
    void StopMoveSounds();
    void StopCrateSounds();
};
