#pragma once
#include "game/ai/ZelLeaf.h"

// True once the enemy has been killed.
class ZelCheckDeath : public ZelLeafOf<ZelCheckDeath>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;
};
