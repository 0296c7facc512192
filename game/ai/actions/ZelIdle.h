#pragma once
#include "game/ai/ZelLeaf.h"

// Stands still in the current stance, facing along the sight.
class ZelIdle : public ZelLeafOf<ZelIdle>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;
};
