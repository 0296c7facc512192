#pragma once
#include "game/ai/ZelLeaf.h"

// True while the enemy has spotted the player.
class ZelCheckCompleteState : public ZelLeafOf<ZelCheckCompleteState>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;
};
