#pragma once
#include "game/ai/ZelLeaf.h"

// Walks at the player along x at the enemy's speed and starts a rest countdown afresh.
class ZelMoveToPlayer : public ZelLeafOf<ZelMoveToPlayer>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;
};
