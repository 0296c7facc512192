/*
 * Stores a leaf's parent, owner and shared enemy record; none of them is checked here.
 */
#include "game/ai/ZelLeaf.h"
#include <utility>

ZelLeaf::ZelLeaf(ZelComposite* parentNode, KestrelEngine::GameObject* ownerObject,
                 std::shared_ptr<ZelEnemyData> record)
    : parent(parentNode), owner(ownerObject), data(std::move(record))
{
}
