#pragma once
#include "engine/math/Vec3.h"
#include "game/ai/ZelLeaf.h"

// Walks along x to the current waypoint, turning the sight with the walk.
class ZelMoveToWayPoint : public ZelLeafOf<ZelMoveToWayPoint>
{
public:
    ZelMoveToWayPoint(ZelComposite* parentNode, KestrelEngine::GameObject* ownerObject,
                      std::shared_ptr<ZelEnemyData> record);

    bool Run() override;

private:
    const KestrelEngine::Vec3& position;
};
