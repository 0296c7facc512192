#pragma once
#include <memory>
#include <string>

namespace KestrelEngine
{
class GameObject;
}
class ZelComposite;
class ZelNode;
struct ZelEnemyData;

// The vocabulary of tree files: the leaf a word after "Action" or "Condition" makes.
namespace ZelLeafTable
{
// A new action (or condition) leaf bound to the enemy, or null for a word outside the vocabulary.
std::shared_ptr<ZelNode> MakeAction(const std::string& word, ZelComposite* parent,
                                    KestrelEngine::GameObject* owner,
                                    const std::shared_ptr<ZelEnemyData>& data);
std::shared_ptr<ZelNode> MakeCondition(const std::string& word, ZelComposite* parent,
                                       KestrelEngine::GameObject* owner,
                                       const std::shared_ptr<ZelEnemyData>& data);
} // namespace ZelLeafTable
