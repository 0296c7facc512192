#pragma once
#include "game/player/ZelPlayerBase.h"

class ZelPlayer;

// The liquid form. For now only its body: it can be current (the player starts as Liquid and passes
// through it on every spawn) but does not move on its own.
class ZelPlayerLiquid : public ZelPlayerBase
{
public:
    static constexpr float kWalkSpeed = 200.0f;

    // The player passes a null map.
    ZelPlayerLiquid(KestrelEngine::Map* layer, ZelPlayer* owner);

    void Enter() override;
    void Exit() override;
    void Reset() override;
    void Update(KestrelEngine::Map* layer) override;
    void FixedUpdate(KestrelEngine::Map* layer) override;
    void HandleInput() override {}
    void Deactivate() override;
    void SyncAttachments() override {}
    void Stop() override;
    void Grab(KestrelEngine::GameObject* object) override;
    void Release() override {}

    bool facingLeft = false;
    ZelPlayer* player = nullptr;
};
