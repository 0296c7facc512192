#pragma once
#include "engine/math/Vec3.h"
#include "game/ai/ZelLeaf.h"

// Stands guard; turns back to its first facing when something turned it away.
class ZelSentry : public ZelLeafOf<ZelSentry>
{
public:
    ZelSentry(ZelComposite* parentNode, KestrelEngine::GameObject* ownerObject,
              std::shared_ptr<ZelEnemyData> record);

    bool Run() override;

private:
    KestrelEngine::Vec3 firstSight;
};
