#pragma once
#include "game/player/ZelPlayerBase.h"

class ZelPlayer;

// The gas form. For now only its body, which never becomes current through the keys.
class ZelPlayerGas : public ZelPlayerBase
{
public:
    // The player passes a null map.
    ZelPlayerGas(KestrelEngine::Map* layer, ZelPlayer* owner);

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
