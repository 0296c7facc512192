/*
 * Declares the leaf that clears the record's rest flag.
 */
#pragma once
#include "game/ai/ZelLeaf.h"

// Ends the rest.
class ZelResetIdle : public ZelLeafOf<ZelResetIdle>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;
};
