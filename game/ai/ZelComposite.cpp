/*
 * Appends children in call order, which is the order the tree file lists them.
 */
#include "game/ai/ZelComposite.h"
#include <utility>

void ZelComposite::AddChild(std::shared_ptr<ZelNode> child)
{
    children.push_back(std::move(child));
}
