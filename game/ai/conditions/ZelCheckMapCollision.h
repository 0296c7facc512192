#pragma once
#include "game/ai/ZelLeaf.h"

// True when the enemy's body touches the current layer on its left or right side.
class ZelCheckMapCollision : public ZelLeafOf<ZelCheckMapCollision>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;
};
