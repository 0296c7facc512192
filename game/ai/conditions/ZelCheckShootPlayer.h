#pragma once
#include "game/ai/ZelLeaf.h"

// The sight test for shooting: sets spotted only when it passes, and never while a respawn is due.
class ZelCheckShootPlayer : public ZelLeafOf<ZelCheckShootPlayer>
{
public:
    ZelCheckShootPlayer(ZelComposite* parentNode, KestrelEngine::GameObject* ownerObject,
                        std::shared_ptr<ZelEnemyData> record);

    bool Run() override;

private:
    float range = 0.0f;
};
