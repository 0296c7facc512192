#pragma once
#include "game/ai/ZelLeaf.h"

// Plays the change to the other stance and takes that stance once the change has played out.
class ZelToggleAlert : public ZelLeafOf<ZelToggleAlert>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;
};
