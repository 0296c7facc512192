#pragma once
#include "game/ai/ZelLeaf.h"

// Stops, steps back a hair from what it ran into, and rests.
class ZelStopMovement : public ZelLeafOf<ZelStopMovement>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;

private:
    static constexpr float kStepBack = 0.1f;
};
