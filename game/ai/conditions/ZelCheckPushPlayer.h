#pragma once
#include "game/ai/ZelLeaf.h"

// True (and spotted) when the player stands in front of the enemy within half its width and height.
class ZelCheckPushPlayer : public ZelLeafOf<ZelCheckPushPlayer>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;
};
