/*
 * Builds and runs an enemy's behaviour tree. BuildTreeFromFile reads a word-based tree file
 * through TreeReader. TreeReader turns "Composite" words into sequencers or selectors, and
 * "Action" or "Condition" words into leaves from ZelLeafTable, all bound to the owner and the
 * shared record. The result always sits under a root over one top selector. Update reruns the tree
 * up to a fixed number of times per frame, then keeps the alert icon over the owner, shown while
 * the record says the player is spotted. The icon is created in the constructor but anchored only
 * in Init, once owner is known.
 */
#include "game/ai/ZelBehaviourTree.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/Logging.h"
#include "engine/core/TextSerializer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyAttachment.h"
#include "game/ai/ZelEnemyData.h"
#include "game/ai/ZelLeafTable.h"
#include "game/ai/ZelRoot.h"
#include "game/ai/ZelSelector.h"
#include "game/ai/ZelSequencer.h"
#include <string>
#include <utility>

using namespace KestrelEngine;

namespace
{
constexpr float kIconSize = 50.0f;
constexpr float kIconDepthOffset = 0.1f;

// A new composite of the kind word, or null for any other word.
std::shared_ptr<ZelComposite> MakeComposite(const std::string& kind)
{
    if (kind == "Sequencer")
    {
        return std::make_shared<ZelSequencer>();
    }
    if (kind == "Selector")
    {
        return std::make_shared<ZelSelector>();
    }
    // Any other word, including an empty one, gives null, and ReadComposite then adds nothing for
    // it.
    return nullptr;
}

// Reads a tree file level by level. Nesting and node count are bounded so a hostile file can neither
// exhaust the stack (building, running and destroying a tree all recurse per level) nor the frame time.
struct TreeReader
{
    TreeReader(Serializer& source, GameObject* owner, const std::shared_ptr<ZelEnemyData>& data)
        : file(source), enemy(owner), record(data)
    {
    }

    Serializer& file;
    GameObject* enemy;
    // Held by reference, so the reader must not outlive the pointer it was given;
    // BuildTreeFromFile keeps both in one scope.
    const std::shared_ptr<ZelEnemyData>& record;
    int nodes = 0;
    // Why the file is refused; empty while it is not.
    std::string refusal;

    bool Count()
    {
        // Composites and leaves count alike. With the limit at 1024, the 1025th node sets the
        // refusal, and once it is set every later call returns false.
        if (++nodes > ZelBehaviourTree::kMaxTreeNodes)
        {
            refusal = "holds more than " + std::to_string(ZelBehaviourTree::kMaxTreeNodes) + " nodes";
        }
        return refusal.empty();
    }

    // One level into composite: up to its closing "}" or the end of the file.
    void Read(ZelComposite& composite, int depth)
    {
        std::string word;
        // Words other than "}", "Composite", "Action" and "Condition" are passed over. A refusal
        // already set, or a failed read, ends the level at once.
        while (refusal.empty() && file.IsGood() && file.ReadWord(word))
        {
            if (word == "}")
            {
                return;
            }
            if (word == "Composite")
            {
                ReadComposite(composite, depth);
                continue;
            }
            const bool action = word == "Action";
            if ((action || word == "Condition") && !ReadLeaf(composite, action))
            {
                return;
            }
        }
    }

    void ReadComposite(ZelComposite& composite, int depth)
    {
        std::string kind;
        file.ReadWord(kind);
        std::shared_ptr<ZelComposite> inner = MakeComposite(kind);
        // A composite of an unknown kind is neither counted nor added.
        if (inner == nullptr || !Count())
        {
            return;
        }
        // Top-level composites are read at depth 1. With the limit at 16, a composite at depth 16
        // may still hold leaves but not another composite.
        if (depth + 1 > ZelBehaviourTree::kMaxTreeDepth)
        {
            refusal = "nests composites deeper than " + std::to_string(ZelBehaviourTree::kMaxTreeDepth);
            return;
        }
        Read(*inner, depth + 1);
        // Added only after its whole body has been read; if a refusal arose inside it, the caller
        // discards the whole tree anyway.
        composite.AddChild(inner);
    }

    // False at the end of the file.
    bool ReadLeaf(ZelComposite& composite, bool action)
    {
        std::string name;
        if (!file.ReadWord(name))
        {
            return false;
        }
        std::shared_ptr<ZelNode> leaf = action ? ZelLeafTable::MakeAction(name, &composite, enemy, record)
                                               : ZelLeafTable::MakeCondition(name, &composite, enemy, record);
        // An unknown leaf name gives null and is skipped without being counted; its name word has
        // already been consumed.
        if (leaf != nullptr && Count())
        {
            composite.AddChild(std::move(leaf));
        }
        return true;
    }
};
} // namespace

ZelBehaviourTree::ZelBehaviourTree(std::shared_ptr<ZelRoot> treeRoot)
    : data(std::make_shared<ZelEnemyData>()), root(std::move(treeRoot))
{
    alertIcon = Factory::GetInstance()->Create<ZelEnemyAttachment>(EnginePath(EngineKey::WorldVertexShader),
                                                                   EnginePath(EngineKey::FragmentShader));
    Mesh* mesh = alertIcon->GetComponent<Mesh>();
    mesh->SetTexture(GamePath(GameKey::TextureFolder) + "Alert.png", kGlNearest);
    alertIcon->SetScale(kIconSize, kIconSize, 1.0f);
    alertIcon->depthOffset = kIconDepthOffset;
    mesh->BuildQuad();
    alertIcon->hidden = true;
}

ZelBehaviourTree::~ZelBehaviourTree() = default;

void ZelBehaviourTree::Init()
{
    alertIcon->anchor = owner;
}

void ZelBehaviourTree::SetRoot(std::shared_ptr<ZelRoot> treeRoot)
{
    root = std::move(treeRoot);
}

void ZelBehaviourTree::Update()
{
    int runs = 1;
    // Each pass is one run, and runs counts the first call as 1. With the limit at 8 the tree runs
    // at most 8 times: after the 8th failure runs reaches 9 and the frame is given up.
    while (!IsInert() && !root->Run())
    {
        if (++runs > kMaxRunsPerUpdate)
        {
            NoteGivenUp();
            break;
        }
    }
    PlaceIcon();
}

bool ZelBehaviourTree::IsInert() const
{
    if (root == nullptr || root->child == nullptr)
    {
        return true;
    }
    // A top node that is not a composite counts as runnable.
    const auto* top = dynamic_cast<const ZelComposite*>(root->child.get());
    return top != nullptr && top->children.empty();
}

void ZelBehaviourTree::NoteGivenUp()
{
    // Logged once per component, however many frames give up.
    if (reportedGivingUp)
    {
        return;
    }
    reportedGivingUp = true;
    const std::string name = owner != nullptr ? owner->archetypeName : std::string("?");
    LogError("Enemy \"" + name + "\": its behaviour tree did not succeed in " +
             std::to_string(kMaxRunsPerUpdate) + " runs; it gives up for the frame");
}

void ZelBehaviourTree::PlaceIcon()
{
    if (owner == nullptr)
    {
        return;
    }
    const Transform& self = EnemyWorld::TransformOf(owner);
    alertIcon->GetComponent<Transform>()->position =
        Vec3(self.position.x, self.position.y + 0.5f * self.scale.y, self.position.z);
    const bool hide = !data->spotted;
    // The flag is written only when it changes.
    if (alertIcon->hidden != hide)
    {
        alertIcon->hidden = hide;
    }
}

void ZelBehaviourTree::Reset()
{
    data->dead = false;
}

void ZelBehaviourTree::Die()
{
    data->dead = true;
    EnemyWorld::Sound("EnemyDeath");
}

// Leaves are bound to owner, so owner must be set first; a tree built earlier holds null owners.
void ZelBehaviourTree::BuildTreeFromFile(const std::string& path)
{
    auto top = std::make_shared<ZelSelector>();
    TextSerializer file;
    if (file.Open(path))
    {
        TreeReader reader(file, owner, data);
        reader.Read(*top, 0);
        if (!reader.refusal.empty())
        {
            LogError("Behaviour tree \"" + path + "\" " + reader.refusal + "; the enemy stands inert");
            top = std::make_shared<ZelSelector>();
        }
    }
    else if (!file.Refused())
    {
        LogError("Behaviour tree \"" + path + "\" could not be opened; the enemy stands inert");
    }
    // Close runs on every path, whether the file opened or not.
    file.Close();
    SetRoot(std::make_shared<ZelRoot>(top));
}
