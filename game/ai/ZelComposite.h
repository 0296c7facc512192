#pragma once
#include "game/ai/ZelNode.h"
#include <memory>
#include <vector>

// An inner node with an ordered list of children. Copies share the children.
class ZelComposite : public ZelNode
{
public:
    ZelComposite() = default;
    ZelComposite(const ZelComposite&) = default;
    ZelComposite& operator=(const ZelComposite&) = default;

    void AddChild(std::shared_ptr<ZelNode> child);

    std::vector<std::shared_ptr<ZelNode>> children;
};
