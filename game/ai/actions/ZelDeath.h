#pragma once
#include "game/ai/ZelLeaf.h"

// Plays the death where the enemy fell (no longer solid), then takes the enemy out of the level.
class ZelDeath : public ZelLeafOf<ZelDeath>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;
};
