#pragma once
#include "game/ai/ZelLeaf.h"

// Sets spotted to whether the player is in the view cone and within the enemy's height, and answers it.
class ZelCheckSight : public ZelLeafOf<ZelCheckSight>
{
public:
    ZelCheckSight(ZelComposite* parentNode, KestrelEngine::GameObject* ownerObject,
                  std::shared_ptr<ZelEnemyData> record);

    bool Run() override;

private:
    float range = 0.0f;
};
