#pragma once
#include "game/ai/ZelLeaf.h"

// Moves the target to the next waypoint, back and forth along the list; rests at both ends.
class ZelTurnAtWayPoint : public ZelLeafOf<ZelTurnAtWayPoint>
{
public:
    ZelTurnAtWayPoint(ZelComposite* parentNode, KestrelEngine::GameObject* ownerObject,
                      std::shared_ptr<ZelEnemyData> record);

    bool Run() override;

private:
    bool forward = true;
};
