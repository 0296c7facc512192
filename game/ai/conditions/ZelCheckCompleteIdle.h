#pragma once
#include "game/ai/ZelLeaf.h"

// True when a rest is on and its countdown has just run out; the countdown only moves while resting.
class ZelCheckCompleteIdle : public ZelLeafOf<ZelCheckCompleteIdle>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;
};
