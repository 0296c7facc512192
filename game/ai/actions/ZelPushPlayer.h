#pragma once
#include "engine/math/Vec3.h"
#include "game/ai/ZelLeaf.h"

// Strikes a Solid player in reach (the blow lands on row 1, frame 3 of the attack), walks on through the
// Liquid.
class ZelPushPlayer : public ZelLeafOf<ZelPushPlayer>
{
public:
    ZelPushPlayer(ZelComposite* parentNode, KestrelEngine::GameObject* ownerObject,
                  std::shared_ptr<ZelEnemyData> record);

    bool Run() override;

private:
    static constexpr int kBlowRow = 1;
    static constexpr int kBlowFrame = 3;

    void Strike();

    KestrelEngine::Vec3& velocity;
};
