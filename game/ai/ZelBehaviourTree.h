#pragma once
#include "engine/core/Component.h"
#include <memory>
#include <string>

namespace KestrelEngine
{
class GameObject;
} // namespace KestrelEngine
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
    // An inert enemy's tree is not run: it could only fail, and its file was already reported.
    void Update() override;
    // A revisit brings the enemy back to life; the rest of its state carries over.
    void Reset() override;

    virtual void PlayAttackEffect() {}
    virtual void Die();

    void SetRoot(std::shared_ptr<ZelRoot> treeRoot);
    // No tree, or one with nothing under its top selector (a file missing, empty or refused).
    bool IsInert() const;

    // A tree file may nest composites this deep and hold this many nodes (composites and leaves); the
    // shipped trees nest 3 deep and hold about 30. Past either the file is refused whole.
    static constexpr int kMaxTreeDepth = 16;
    static constexpr int kMaxTreeNodes = 1024;

    // The whole tree of the file: a root over one selector of the file's top-level nodes. A file that
    // cannot be opened or is past a limit above gives an empty selector (and one error naming the file).
    void BuildTreeFromFile(const std::string& path);

    std::shared_ptr<ZelEnemyData> data;
    std::shared_ptr<ZelRoot> root;
    ZelEnemyAttachment* alertIcon = nullptr;

private:
    void PlaceIcon();
    void NoteGivenUp();

    bool reportedGivingUp = false;
};
