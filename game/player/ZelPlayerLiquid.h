#pragma once
#include "game/player/ZelPlayerBase.h"
#include <functional>
#include <string>

namespace KestrelEngine
{
class RigidBody;
class SpriteAnim;
class SpritesHandler;
class Transform;
} // namespace KestrelEngine
class ZelPlayer;

// The liquid form: a translucent blob that creeps left and right (it cannot jump), falls, splashes when
// it lands, looks down, turns, and on Left Shift throws the player's spit pieces as a spray of ice.
class ZelPlayerLiquid : public ZelPlayerBase
{
public:
    static constexpr float kWalkSpeed = 200.0f;
    // How opaque the blob is drawn.
    static constexpr float kAlpha = 0.8f;
    // A throw's draws are scaled from 0..32767 to 10..330 across and 300..330 upward.
    static constexpr float kSpitXDivisor = 102.39687f;
    static constexpr float kSpitXMin = 10.0f;
    static constexpr float kSpitYDivisor = 1092.2333f;
    static constexpr float kSpitYMin = 300.0f;
    static constexpr float kSpitPieceSize = 50.0f;
    // The splash shows this far above the body.
    static constexpr float kSplashLift = 50.0f;

    // The player passes a null map.
    ZelPlayerLiquid(KestrelEngine::Map* layer, ZelPlayer* owner);

    void Enter() override;
    void Exit() override;
    void Reset() override;
    void Update(KestrelEngine::Map* layer) override;
    void FixedUpdate(KestrelEngine::Map* layer) override;
    void HandleInput() override;
    void Deactivate() override;
    void SyncAttachments() override {}
    void Stop() override;
    void Grab(KestrelEngine::GameObject* object) override;
    void Release() override {}

    // Throws every spit piece of the player from the body, away from the facing and upward.
    void Spit();
    // Name of the animation now shown.
    const std::string& CurrentAnimation() const;

    bool facingLeft = false;
    // No landing animation runs: the next touch-down may splash.
    bool settled = true;
    // The body has moved downward since the last touch-down.
    bool falling = false;
    bool turnRequested = false;
    bool spitting = false;
    ZelPlayer* player = nullptr;
    // Uniform 15-bit draws for the spit; tests put a scripted source here.
    std::function<int()> draw;

private:
    void BuildAnimations();
    KestrelEngine::SpritesHandler& Sprites() const;
    // Null for a name that was never added.
    KestrelEngine::SpriteAnim* Anim(const std::string& name) const;
    bool Finished(const std::string& name) const;
    void Rewind(const std::string& name) const;
    KestrelEngine::RigidBody& Rigid() const;
    KestrelEngine::Transform& Place() const;

    void DeadStep();
    void ThrowPiece(KestrelEngine::GameObject* piece, float sign, float& fastest);
    void TouchDownStep();
    void KeyStep();
    // Creeping one way; the other way first turns.
    void Creep(bool right);
    void TurnStep();
    void LoopIdleSound();
    void LoopMoveSound();
};
