#pragma once
#include "game/ai/ZelLeaf.h"

// Aims at the player and fires one shot each time the attack animation has played out.
class ZelShootPlayer : public ZelLeafOf<ZelShootPlayer>
{
public:
    using ZelLeafOf::ZelLeafOf;

    bool Run() override;

private:
    static constexpr float kMuzzleReach = 0.25f;
    static constexpr float kMuzzleLift = 15.0f;
};
