#pragma once
#include "game/ai/ZelLeaf.h"

// True when the stance no longer fits: alert with the player far off in height, or calm with it near.
class ZelCheckToggleAlert : public ZelLeafOf<ZelCheckToggleAlert>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;
};
