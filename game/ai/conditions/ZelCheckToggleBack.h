#pragma once
#include "game/ai/ZelLeaf.h"

// True when the player is behind the enemy and closer than half its width.
class ZelCheckToggleBack : public ZelLeafOf<ZelCheckToggleBack>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;
};
