#pragma once
#include "game/ai/ZelLeaf.h"

// True while the player is Solid or Liquid; the Gas is out of sight, which also clears spotted.
class ZelCheckVisibleState : public ZelLeafOf<ZelCheckVisibleState>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;
};
