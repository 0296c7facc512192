#include "game/ai/ZelSequencer.h"

bool ZelSequencer::Run()
{
    for (const std::shared_ptr<ZelNode>& child : children)
    {
        // A run may change the tree; the child lives until its run returns.
        const std::shared_ptr<ZelNode> running = child;
        if (!running->Run())
        {
            return false;
        }
    }
    return true;
}

std::shared_ptr<ZelNode> ZelSequencer::Clone(ZelComposite*, KestrelEngine::GameObject*,
                                             const std::shared_ptr<ZelEnemyData>&) const
{
    return std::make_shared<ZelSequencer>();
}
