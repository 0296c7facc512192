#pragma once
#include "game/player/ZelPlayerBase.h"
#include <string>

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
    void BuildBody();
    void BuildAnimations();
    void BuildEffects();
    void RespawnStep();
    void WakeUpStep();
    void AliveStep();
    void DeadStep();
    void HoldStep();
    void GestureStep();
    void StartGesture(const std::string& animation, float seconds);
    void IdleStop();
    bool GroundStep();
    void DirectionStep();
    void MoveStep(bool right);
    void SlideStep();
    void TurnStep();
    void HeldCrateStep(bool grounded);
    void DropHeld();
    void StopMoveSounds();
    void StopCrateSounds();
};
