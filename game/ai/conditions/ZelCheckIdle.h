#pragma once
#include "game/ai/ZelLeaf.h"

// True while the enemy is to rest.
class ZelCheckIdle : public ZelLeafOf<ZelCheckIdle>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;
};
