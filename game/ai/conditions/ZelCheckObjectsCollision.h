#pragma once
#include "game/ai/ZelLeaf.h"

// Kills the enemy when its body meets a body deadly to the Solid; always fails, so a following CheckDeath
// decides.
class ZelCheckObjectsCollision : public ZelLeafOf<ZelCheckObjectsCollision>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;
};
