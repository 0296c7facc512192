#pragma once
#include "engine/core/Component.h"
#include <memory>
#include <string>

namespace KestrelEngine
{
class GameObject;
class Serializer;
} // namespace KestrelEngine
class ZelComposite;
class ZelEnemyAttachment;
class ZelRoot;
struct ZelEnemyData;

// The brain of an enemy: its record, its behaviour tree and the alert icon shown above it while it has
// spotted the player. Base of the three enemy kinds.
class ZelBehaviourTree : public KestrelEngine::Component
{
public:
    // A tree that has not succeeded after this many runs gives up for the frame.
    static constexpr int kMaxRunsPerUpdate = 8;

    explicit ZelBehaviourTree(std::shared_ptr<ZelRoot> treeRoot);
    ~ZelBehaviourTree() override;

    // Ties the alert icon to the enemy.
    void Init() override;
    // Runs the tree until it succeeds (at most kMaxRunsPerUpdate times), then places and shows the icon.
    void Update() override;
    // A revisit brings the enemy back to life; the rest of its state carries over.
    void Reset() override;

    virtual void PlayAttackEffect() {}
    virtual void Die();

    void SetRoot(std::shared_ptr<ZelRoot> treeRoot);

    // Reads one level of a tree file into composite: up to its closing "}" or the end of the file.
    static void BuildTree(ZelBehaviourTree& tree, KestrelEngine::Serializer& file, ZelComposite& composite,
                          KestrelEngine::GameObject* enemy, const std::shared_ptr<ZelEnemyData>& record);
    // The whole tree of the file: a root over one selector of the file's top-level nodes. A file that
    // cannot be opened gives an empty selector (and one error).
    void BuildTreeFromFile(const std::string& path);

    std::shared_ptr<ZelEnemyData> data;
    std::shared_ptr<ZelRoot> root;
    ZelEnemyAttachment* alertIcon = nullptr;

private:
    void PlaceIcon();
    void NoteGivenUp();

    bool reportedGivingUp = false;
};
