#pragma once
#include "game/ai/ZelLeaf.h"

// True when the player is at exactly the enemy's depth.
class ZelCheckSameLayer : public ZelLeafOf<ZelCheckSameLayer>
{
public:
    ZelCheckSameLayer(ZelComposite* parentNode, KestrelEngine::GameObject* ownerObject,
                      std::shared_ptr<ZelEnemyData> record);

    bool Run() override;

private:
    const float& enemyZ;
};
