#pragma once
#include "game/ai/ZelLeaf.h"

// Turns the enemy round.
class ZelToggleBack : public ZelLeafOf<ZelToggleBack>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;
};
