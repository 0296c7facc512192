#pragma once
#include "game/ai/ZelNode.h"
#include <memory>

// A condition or action bound to one enemy: its game object and its record.
class ZelLeaf : public ZelNode
{
public:
    ZelLeaf(ZelComposite* parent, KestrelEngine::GameObject* owner, std::shared_ptr<ZelEnemyData> data);

    KestrelEngine::GameObject* GetObject() const { return owner; }

protected:
    ZelComposite* parent = nullptr;
    KestrelEngine::GameObject* owner = nullptr;
    std::shared_ptr<ZelEnemyData> data;
};

// Gives a leaf class its Clone: a fresh leaf of that class, bound as the builder binds it.
template <typename Derived> class ZelLeafOf : public ZelLeaf
{
public:
    using ZelLeaf::ZelLeaf;

    std::shared_ptr<ZelNode> Clone(ZelComposite* parentNode, KestrelEngine::GameObject* ownerObject,
                                   const std::shared_ptr<ZelEnemyData>& record) const override
    {
        return std::make_shared<Derived>(parentNode, ownerObject, record);
    }
};
