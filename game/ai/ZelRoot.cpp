/*
 * Root passes its child's answer through; a clone is an empty root.
 */
#include "game/ai/ZelRoot.h"

bool ZelRoot::Run()
{
    return child != nullptr && child->Run();
}

std::shared_ptr<ZelNode> ZelRoot::Clone(ZelComposite*, KestrelEngine::GameObject*,
                                        const std::shared_ptr<ZelEnemyData>&) const
{
    return std::make_shared<ZelRoot>();
}
