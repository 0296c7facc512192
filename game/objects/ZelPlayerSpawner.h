#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"

// The entrance of a level that opens with its player hidden: holds the body still and, 0.801 s later,
// puts it beside the spawner, shows it and hands control back. Registered as "PlayerSpawner"; no
// record.
class ZelPlayerSpawner : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    static constexpr float kEntranceSeconds = 0.801f;
    static constexpr float kOffsetX = 35.0f;
    static constexpr float kOffsetY = -75.0f;

    // Makes the entrance timer.
    ZelPlayerSpawner();

    void Update() override;

    int entranceTimer = -1;
};
