#pragma once
#include "game/ai/ZelComposite.h"

// Tries its children in order until one succeeds; fails when none does (or it has none).
class ZelSelector : public ZelComposite
{
public:
    bool Run() override;
    std::shared_ptr<ZelNode> Clone(ZelComposite* parent, KestrelEngine::GameObject* owner,
                                   const std::shared_ptr<ZelEnemyData>& data) const override;
};
