#pragma once
#include "game/ai/ZelComposite.h"

// Runs its children in order until one fails; succeeds when none does (or it has none).
class ZelSequencer : public ZelComposite
{
public:
    bool Run() override;
    std::shared_ptr<ZelNode> Clone(ZelComposite* parent, KestrelEngine::GameObject* owner,
                                   const std::shared_ptr<ZelEnemyData>& data) const override;
};
