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
    const auto* composite = dynamic_cast<const ZelComposite*>(&node);
    if (composite == nullptr)
    {
        std::string name = typeid(node).name();
        name.erase(0, name.find_first_not_of("0123456789"));
        return name.rfind("Zel", 0) == 0 ? name.substr(3) : name;
    }
    std::string text = dynamic_cast<const ZelSequencer*>(&node) != nullptr ? "Seq[" : "Sel[";
    for (std::size_t i = 0; i < composite->children.size(); ++i)
    {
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
        resources.Write("Objects/Zel/Test.txt", text);
        GameObject* enemy = MakeEnemyObject(Vec3(), Vec3(100.0f, 100.0f, 1.0f));
        tree = enemy->AddComponent<ZelPatrolEnemy>();
        tree->BuildTreeFromFile(GamePath(GameKey::ArchetypeFolder) + "Zel/Test.txt");
        return tree->root->child != nullptr ? Shape(*tree->root->child) : "no child";
    }

    ZelBehaviourTree* tree = nullptr;
};

struct BuildCase
{
    const char* what;
    const char* text;
    const char* shape;
};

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
    EXPECT_EQ(Build(GetParam().text), GetParam().shape) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Texts, TreeBuildTable, ::testing::ValuesIn(kBuildCases));

TEST_F(TreeBuild, AMissingFileGivesAnEmptySelectorWhoseRootFailsAndIsReported)
{
    CoreTest::LogCapture log;
    GameObject* enemy = MakeEnemyObject(Vec3(), Vec3(100.0f, 100.0f, 1.0f));
    tree = enemy->AddComponent<ZelPatrolEnemy>();
    tree->BuildTreeFromFile(GamePath(GameKey::ArchetypeFolder) + "Zel/Missing.txt");
    EXPECT_EQ(Shape(*tree->root->child), "Sel[]");
    EXPECT_FALSE(tree->root->Run());
    EXPECT_NE(log.Text().find("Zel/Missing.txt"), std::string::npos) << log.Text();
}

TEST_F(TreeBuild, EveryLeafOfTheVocabularyIsKnown)
{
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
        text += (i < 12 ? "Action " : "Condition ") + word + "\n";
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
        patrol->Build();
        return patrol;
    };
    ZelPatrolEnemy* first = make();
    ZelPatrolEnemy* second = make();
    const auto& a = static_cast<const ZelComposite&>(*first->root->child).children.at(0);
    const auto& b = static_cast<const ZelComposite&>(*second->root->child).children.at(0);
    EXPECT_NE(a.get(), b.get());
    first->data->idle = true;
    second->data->idle = true;
    a->Run();
    EXPECT_FALSE(first->data->idle);
    EXPECT_TRUE(second->data->idle);
}
