// Tree files read into trees: the token rules of the format, shown as the tree shape each text gives.
#include "EnemyFixture.h"
#include "engine/core/TextSerializer.h"
#include "game/ai/ZelBehaviourTree.h"
#include "game/ai/ZelLeaf.h"
#include "game/ai/ZelRoot.h"
#include "game/ai/ZelSelector.h"
#include "game/ai/ZelSequencer.h"
#include "game/ai/enemies/ZelPatrolEnemy.h"
#include <sstream>
#include <typeinfo>

using namespace KestrelEngine;

namespace
{
// "Sel[...]", "Seq[...]" or the leaf's class name without "Zel".
std::string Shape(const ZelNode& node)
{
    // Shape tells composites from leaves with dynamic_cast, so any node that is not a ZelComposite
    // is printed as a leaf name.
    const auto* composite = dynamic_cast<const ZelComposite*>(&node);
    if (composite == nullptr)
    {
        std::string name = typeid(node).name();
        // Leading digits are dropped, as in type names that begin with their length, so a name
        // printed as 9ZelSentry becomes ZelSentry before the prefix check.
        name.erase(0, name.find_first_not_of("0123456789"));
        // Only a name that begins with "Zel" loses those three letters; any other name is returned
        // whole.
        return name.rfind("Zel", 0) == 0 ? name.substr(3) : name;
    }
    // Any composite that is not a sequencer prints as "Sel", so an unknown composite type would
    // also show as a selector.
    std::string text = dynamic_cast<const ZelSequencer*>(&node) != nullptr ? "Seq[" : "Sel[";
    for (std::size_t i = 0; i < composite->children.size(); ++i)
    {
        // Children are joined by commas in list order and recursively, so an empty composite
        // prints as "Sel[]" or "Seq[]".
        text += (i > 0 ? "," : "") + Shape(*composite->children[i]);
    }
    return text + "]";
}

class TreeBuild : public EnemyTest::EnemyFixture
{
protected:
    // The shape of the whole tree read from a file holding text: what the root's child is.
    std::string Build(const std::string& text)
    {
        // The text goes to Objects/Zel/Test.txt in the fixture's resources but is read back
        // through the archetype folder path; the two must name the same file for any case to see
        // its text.
        resources.Write("Objects/Zel/Test.txt", text);
        GameObject* enemy = MakeEnemyObject(Vec3(), Vec3(100.0f, 100.0f, 1.0f));
        // The component is kept in the tree field so that a test can still look at root and run it
        // after Build returns.
        tree = enemy->AddComponent<ZelPatrolEnemy>();
        tree->BuildTreeFromFile(GamePath(GameKey::ArchetypeFolder) + "Zel/Test.txt");
        // "no child" keeps a root without a child apart from a root whose child is an empty
        // selector.
        return tree->root->child != nullptr ? Shape(*tree->root->child) : "no child";
    }

    // Null until Build or a test sets it; each test that reads tree->root has set it first.
    ZelBehaviourTree* tree = nullptr;
};

struct BuildCase
{
    const char* what;
    const char* text;
    const char* shape;
};

// Every shape starts with "Sel[" because the whole file is read into one top-level selector. In
// the unknown-kind row, "Parallel" is not a composite, so Idle lands in the top selector, the "}"
// closes the top level, and Sentry is never read.
const BuildCase kBuildCases[] = {
    {"an empty file", "", "Sel[]"},
    {"one action at the top", "Action Idle", "Sel[Idle]"},
    {"a nested selector", "Composite Selector { Action Idle }", "Sel[Sel[Idle]]"},
    {"children keep file order", "Composite Sequencer { Condition CheckSight , Action ShootPlayer }",
     "Sel[Seq[CheckSight,ShootPlayer]]"},
    {"nesting two deep, then a sibling",
     "Composite Selector { Composite Sequencer { Condition CheckIdle , Action Idle } , Action Sentry } "
     "Action ToggleBack",
     "Sel[Sel[Seq[CheckIdle,Idle],Sentry],ToggleBack]"},
    {"an unknown composite kind: its leaves join the level and its \"}\" ends the file",
     "Composite Parallel { Action Idle } Action Sentry", "Sel[Idle]"},
    {"\"Action\" then a non-name skips both words", "Action Jump Action Idle", "Sel[Idle]"},
    {"the word after \"Action\" is consumed even when it is \"}\"",
     "Composite Sequencer { Action } Action Idle }", "Sel[Seq[Idle]]"},
    {"\"Idle,\" is one unknown word", "Action Idle, Action Sentry", "Sel[Sentry]"},
    {"end of file inside a composite closes it as it stands", "Composite Sequencer { Action Idle",
     "Sel[Seq[Idle]]"},
    {"a surplus \"}\" at the top ends the reading", "Action Idle } Action Sentry", "Sel[Idle]"},
    {"\"{\" and \",\" are decoration", "{ , Condition CheckDeath , , Action Death {",
     "Sel[CheckDeath,Death]"},
    {"names are matched exactly", "Action idle Condition checkDeath Action Idle", "Sel[Idle]"},
};

class TreeBuildTable : public TreeBuild, public ::testing::WithParamInterface<BuildCase>
{
};
} // namespace

TEST_P(TreeBuildTable, GivesTheShape)
{
    // The row's description is printed only when the shape differs.
    EXPECT_EQ(Build(GetParam().text), GetParam().shape) << GetParam().what;
}

// ValuesIn gives one test per row of kBuildCases.
INSTANTIATE_TEST_SUITE_P(Texts, TreeBuildTable, ::testing::ValuesIn(kBuildCases));

TEST_F(TreeBuild, AMissingFileGivesAnEmptySelectorWhoseRootFailsAndIsReported)
{
    CoreTest::LogCapture log;
    GameObject* enemy = MakeEnemyObject(Vec3(), Vec3(100.0f, 100.0f, 1.0f));
    tree = enemy->AddComponent<ZelPatrolEnemy>();
    // The file is never written, so the read fails, yet the tree still gets a root whose child is
    // an empty selector.
    tree->BuildTreeFromFile(GamePath(GameKey::ArchetypeFolder) + "Zel/Missing.txt");
    EXPECT_EQ(Shape(*tree->root->child), "Sel[]");
    // An empty selector fails, so the root fails too and the enemy does nothing.
    EXPECT_FALSE(tree->root->Run());
    // The logged error must name the missing path.
    EXPECT_NE(log.Text().find("Zel/Missing.txt"), std::string::npos) << log.Text();
}

TEST_F(TreeBuild, EveryLeafOfTheVocabularyIsKnown)
{
    // Twelve action words here, then fourteen condition words.
    const std::string actions = "Idle ResetIdle MoveToPlayer MoveToWayPoint PushPlayer Sentry TurnAtWayPoint "
                                "ShootPlayer ToggleAlert ToggleBack StopMovement Death";
    const std::string conditions = "CheckCompleteIdle CheckIdle CheckPushPlayer CheckSameLayer CheckSight "
                                   "CheckVisibleState CheckWayPoint CheckShootPlayer CheckToggleAlert "
                                   "CheckToggleBack CheckMapCollision CheckDeath CheckObjectsCollision "
                                   "CheckCompleteState";
    std::string text;
    std::string expected = "Sel[";
    std::istringstream words(actions + " " + conditions);
    std::string word;
    for (int i = 0; words >> word; ++i)
    {
        // The first twelve words are the actions, so i < 12 picks "Action" for them; each leaf
        // sits on its own line, which shows that newlines also separate words.
        text += (i < 12 ? "Action " : "Condition ") + word + "\n";
        // The expected shape holds only if each leaf class's name, once Shape trims "Zel", equals
        // the word that made it.
        expected += (i > 0 ? "," : "") + word;
    }
    EXPECT_EQ(Build(text), expected + "]");
}

TEST_F(TreeBuild, TwoEnemiesOfOneKindGetTheirOwnNodesBoundToTheirOwnRecords)
{
    resources.Write("Objects/Zel/PatrolEnemy.txt", "Action ResetIdle");
    resources.Write("Objects/Enemy.txt", "");
    auto make = [this]
    {
        GameObject* enemy = MakeEnemyObject(Vec3(), Vec3(100.0f, 100.0f, 1.0f));
        auto* patrol = enemy->AddComponent<ZelPatrolEnemy>();
        // Build is called on each component in turn, so the second enemy builds from the same file
        // as the first.
        patrol->Build();
        return patrol;
    };
    ZelPatrolEnemy* first = make();
    ZelPatrolEnemy* second = make();
    // Both casts rely on the root's child being the top-level selector; at(0) throws if that
    // selector is empty.
    const auto& a = static_cast<const ZelComposite&>(*first->root->child).children.at(0);
    const auto& b = static_cast<const ZelComposite&>(*second->root->child).children.at(0);
    // Each enemy must own its leaf objects, not share one node built for the kind.
    EXPECT_NE(a.get(), b.get());
    first->data->idle = true;
    second->data->idle = true;
    // Running the first enemy's ResetIdle leaf clears idle in the first record only, which shows
    // that each leaf is bound to its own enemy's data.
    a->Run();
    EXPECT_FALSE(first->data->idle);
    EXPECT_TRUE(second->data->idle);
}

namespace
{
// Every node under a composite, the composite itself not counted.
int NodesUnder(const ZelNode& node)
{
    // Each child adds one plus its own descendants, and a leaf adds nothing; for Sel[Seq[Idle]]
    // the count is 1 + (1 + 0) = 2.
    const auto* composite = dynamic_cast<const ZelComposite*>(&node);
    int count = 0;
    for (std::size_t i = 0; composite != nullptr && i < composite->children.size(); ++i)
    {
        count += 1 + NodesUnder(*composite->children[i]);
    }
    return count;
}

// Nested(2) gives "Composite Sequencer { Composite Sequencer { Action Idle": the braces are never
// closed, and end of file closes them, so the tree holds depth + 1 nodes.
std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
    {
        text += "Composite Sequencer { ";
    }
    return text + "Action Idle";
}

std::string Leaves(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
    {
        // The trailing commas are decoration, so the text yields exactly count Idle leaves.
        text += "Action Idle , ";
    }
    return text;
}

struct LimitCase
{
    const char* what;
    // A std::string, not a const char* like BuildCase, because the texts are built at run time by
    // Nested and Leaves.
    std::string text;
    // The file is refused whole (one error, an empty selector) or kept with this many nodes.
    bool refused;
    int nodes;
};

// gtest prints a parameter through PrintTo; printing only the description keeps texts of hundreds
// of thousands of words out of failure messages.
void PrintTo(const LimitCase& limit, std::ostream* out)
{
    *out << limit.what;
}

class TreeLimits : public TreeBuild, public ::testing::WithParamInterface<LimitCase>
{
};
} // namespace

TEST_P(TreeLimits, RefuseAFileTooDeepOrTooLargeWithOneErrorAndLeaveTheEnemyInert)
{
    CoreTest::LogCapture log;
    const std::string shape = Build(GetParam().text);
    // Nodes are counted in both branches so that the bound on the last line is checked for every
    // case.
    const int nodes = NodesUnder(*tree->root->child);
    if (GetParam().refused)
    {
        EXPECT_EQ(shape, "Sel[]") << GetParam().what;
        // A refused file gives exactly one log line, even for 300,000 leaves.
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
        // The error must quote the full path of the refused file.
        EXPECT_NE(log.Text().find("\"" + GamePath(GameKey::ArchetypeFolder) + "Zel/Test.txt\""),
                  std::string::npos)
            << log.Text();
        // After a refusal the root holds an empty selector and fails.
        EXPECT_FALSE(tree->root->Run());
    }
    else
    {
        EXPECT_EQ(nodes, GetParam().nodes) << GetParam().what;
        EXPECT_EQ(log.Text(), "") << GetParam().what;
        // The accepted tree's answer is not checked; the run only has to finish.
        tree->root->Run();
    }
    EXPECT_LE(nodes, ZelBehaviourTree::kMaxTreeNodes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TreeLimits,
    ::testing::Values(LimitCase{"nested to the limit", Nested(ZelBehaviourTree::kMaxTreeDepth), false,
                                ZelBehaviourTree::kMaxTreeDepth + 1},
                      LimitCase{"nested one past the limit", Nested(ZelBehaviourTree::kMaxTreeDepth + 1),
                                true, 0},
                      // 1.3 MB: deep enough to overflow the stack of a builder without a limit.
                      LimitCase{"nested 60,000 deep", Nested(60000), true, 0},
                      LimitCase{"as many nodes as allowed", Leaves(ZelBehaviourTree::kMaxTreeNodes), false,
                                ZelBehaviourTree::kMaxTreeNodes},
                      LimitCase{"one node too many", Leaves(ZelBehaviourTree::kMaxTreeNodes + 1), true, 0},
                      LimitCase{"300,000 leaves", Leaves(300000), true, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });
