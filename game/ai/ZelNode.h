#pragma once
#include <memory>

namespace KestrelEngine
{
class GameObject;
}
class ZelComposite;
struct ZelEnemyData;

// A behaviour-tree node: one run answers success (true) or failure (false). Nodes keep no state
// between runs unless a leaf says so; lasting state lives in the enemy's record.
class ZelNode
{
public:
    virtual ~ZelNode() = default;
    virtual bool Run() = 0;
    // A new node of the same class; a leaf is bound to the given owner and record as the builder binds
    // it, a composite or root comes back empty.
    virtual std::shared_ptr<ZelNode> Clone(ZelComposite* parent, KestrelEngine::GameObject* owner,
                                           const std::shared_ptr<ZelEnemyData>& data) const = 0;
};
