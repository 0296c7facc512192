#pragma once
#include "game/ai/ZelNode.h"
#include <memory>
#include <utility>

// A node over one child (which may be missing).
class ZelDecorator : public ZelNode
{
public:
    ZelDecorator() = default;
    explicit ZelDecorator(std::shared_ptr<ZelNode> only) : child(std::move(only)) {}

    std::shared_ptr<ZelNode> child;
};
