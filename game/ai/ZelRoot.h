#pragma once
#include "game/ai/ZelDecorator.h"

// The top of an enemy's tree: answers what its child answers, and fails without a child.
class ZelRoot : public ZelDecorator
{
public:
    using ZelDecorator::ZelDecorator;

    bool Run() override;
    std::shared_ptr<ZelNode> Clone(ZelComposite* parent, KestrelEngine::GameObject* owner,
                                   const std::shared_ptr<ZelEnemyData>& data) const override;
};
