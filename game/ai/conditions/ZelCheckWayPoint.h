#pragma once
#include "engine/math/Vec3.h"
#include "game/ai/ZelLeaf.h"

// True while the enemy is more than 3 units from its current waypoint (all three axes); false without one.
class ZelCheckWayPoint : public ZelLeafOf<ZelCheckWayPoint>
{
public:
    ZelCheckWayPoint(ZelComposite* parentNode, KestrelEngine::GameObject* ownerObject,
                     std::shared_ptr<ZelEnemyData> record);

    bool Run() override;

private:
    static constexpr float kArrivedSquared = 9.0f;
    const KestrelEngine::Vec3& position;
};
