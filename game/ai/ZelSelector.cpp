#include "game/ai/ZelSelector.h"

bool ZelSelector::Run()
{
    for (const std::shared_ptr<ZelNode>& child : children)
    {
        // A run may change the tree; the child lives until its run returns.
        const std::shared_ptr<ZelNode> running = child;
        if (running->Run())
        {
            return true;
        }
    }
    return false;
}

std::shared_ptr<ZelNode> ZelSelector::Clone(ZelComposite*, KestrelEngine::GameObject*,
                                            const std::shared_ptr<ZelEnemyData>&) const
{
    return std::make_shared<ZelSelector>();
}
