// Selector, sequencer and root: what they answer and which children they run; the tree component's cap
// on reruns of a failing root.
#include "EnemyFixture.h"
#include "game/ai/ZelBehaviourTree.h"
#include "game/ai/ZelEnemyAttachment.h"
#include "game/ai/ZelRoot.h"
#include "game/ai/ZelSelector.h"
#include "game/ai/ZelSequencer.h"
#include "game/ai/enemies/ZelPatrolEnemy.h"
#include <functional>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
// A node that notes its run in a shared log and answers as told.
class Scripted : public ZelNode
{
public:
    // The log is held by reference, so the vector must outlive every node that writes to it.
    Scripted(std::string nodeName, std::function<bool()> nodeAnswer, std::vector<std::string>& runLog)
        : name(std::move(nodeName)), answer(std::move(nodeAnswer)), log(runLog)
    {
    }
    bool Run() override
    {
        // The name is logged before answer is called, so a run counts even when the answer is
        // false.
        log.push_back(name);
        return answer();
    }
    // Clone returns null: these nodes are only run directly, never copied into an enemy's tree.
    std::shared_ptr<ZelNode> Clone(ZelComposite*, GameObject*,
                                   const std::shared_ptr<ZelEnemyData>&) const override
    {
        return nullptr;
    }

    std::string name;
    std::function<bool()> answer;
    std::vector<std::string>& log;
};

// One child is made per entry of answers, named by its index; ran lists the names expected to run,
// in order.
struct RunCase
{
    const char* what;
    bool sequencer;
    std::vector<bool> answers;
    bool result;
    std::vector<std::string> ran;
};

const RunCase kRunCases[] = {
    {"empty selector fails", false, {}, false, {}},
    {"empty sequencer succeeds", true, {}, true, {}},
    {"selector stops at the first success", false, {false, true, false}, true, {"0", "1"}},
    {"selector with no success runs all and fails", false, {false, false}, false, {"0", "1"}},
    {"sequencer stops at the first failure", true, {true, false, true}, false, {"0", "1"}},
    {"sequencer with no failure runs all and succeeds", true, {true, true}, true, {"0", "1"}},
};

class CompositeRun : public ::testing::TestWithParam<RunCase>
{
};
} // namespace

TEST_P(CompositeRun, AnswersAndRunsInOrder)
{
    const RunCase& c = GetParam();
    std::vector<std::string> log;
    // A pointer to the base class holds either kind, so one loop can fill both.
    std::shared_ptr<ZelComposite> composite;
    if (c.sequencer)
    {
        composite = std::make_shared<ZelSequencer>();
    }
    else
    {
        composite = std::make_shared<ZelSelector>();
    }
    for (std::size_t i = 0; i < c.answers.size(); ++i)
    {
        const bool answer = c.answers[i];
        // Each answer is captured by value, so each child keeps its own entry of the case.
        composite->AddChild(std::make_shared<Scripted>(
            std::to_string(i), [answer] { return answer; }, log));
    }
    // A root over the composite gives the composite's answer, so the cases check the root and its
    // child together.
    ZelRoot root(composite);
    EXPECT_EQ(root.Run(), c.result) << c.what;
    EXPECT_EQ(log, c.ran) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, CompositeRun, ::testing::ValuesIn(kRunCases));

TEST(Composite, ACopySharesTheChildrenButNotTheList)
{
    std::vector<std::string> log;
    ZelSelector source;
    source.AddChild(std::make_shared<Scripted>(
        "a", [] { return true; }, log));
    // The copy holds its own children list filled with the same shared pointers; adding to it
    // leaves the source at one child.
    ZelSelector copy(source);
    copy.AddChild(std::make_shared<Scripted>(
        "b", [] { return true; }, log));
    ASSERT_EQ(source.children.size(), 1u);
    ASSERT_EQ(copy.children.size(), 2u);
    EXPECT_EQ(copy.children[0].get(), source.children[0].get());
}

TEST(Composite, ARootWithoutAChildFails)
{
    // A root built with no child fails instead of running nothing.
    EXPECT_FALSE(ZelRoot().Run());
}

namespace
{
class TreeUpdate : public EnemyTest::EnemyFixture
{
protected:
    TreeUpdate()
    {
        // The enemy sits at (100, 200) with a y-scale of 80; the icon test below checks the icon
        // at y 240, 40 above it.
        enemy = MakeEnemyObject(Vec3(100.0f, 200.0f, 0.0f), Vec3(60.0f, 80.0f, 1.0f));
        tree = enemy->AddComponent<ZelPatrolEnemy>();
    }
    // Installs a root over one scripted node.
    void Script(std::function<bool()> answer)
    {
        // SetRoot swaps in a root over one scripted node, so each test controls what every run of
        // the tree answers.
        tree->SetRoot(std::make_shared<ZelRoot>(std::make_shared<Scripted>("n", std::move(answer), log)));
    }

    GameObject* enemy = nullptr;
    ZelPatrolEnemy* tree = nullptr;
    std::vector<std::string> log;
};
} // namespace

TEST_F(TreeUpdate, ARootThatSucceedsRunsOncePerUpdate)
{
    Script([] { return true; });
    tree->Update();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TreeUpdate, AFailedRunIsRepeatedWithinTheSameUpdate)
{
    int runs = 0;
    // The first run answers false and the second true, so Update reruns after a failure and stops
    // at the first success, giving two runs.
    Script([&runs] { return ++runs >= 2; });
    tree->Update();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TreeUpdate, ARootThatAlwaysFailsGivesUpAfterEightRunsAndIsReportedOnce)
{
    CoreTest::LogCapture capture;
    Script([] { return false; });
    tree->Update();
    // A root that always fails runs exactly kMaxRunsPerUpdate times in one update and as many
    // again in the next, yet only one line is logged over both.
    EXPECT_EQ(log.size(), static_cast<std::size_t>(ZelBehaviourTree::kMaxRunsPerUpdate));
    tree->Update();
    EXPECT_EQ(log.size(), 2u * ZelBehaviourTree::kMaxRunsPerUpdate);
    EXPECT_EQ(capture.LineCount(), 1) << capture.Text();
}

TEST_F(TreeUpdate, TheIconFollowsTheEnemyAndShowsExactlyWhileSpotted)
{
    Script([] { return true; });
    tree->Update();
    EXPECT_TRUE(tree->alertIcon->hidden);
    EXPECT_EQ(Place(tree->alertIcon).position, Vec3(100.0f, 240.0f, 0.0f));
    // Only spotted changes between the two updates, so it alone decides whether the icon shows.
    tree->data->spotted = true;
    tree->Update();
    EXPECT_FALSE(tree->alertIcon->hidden);
}

TEST_F(TreeUpdate, TheIconHidesItselfOnceItsEnemyIsOutOfPlay)
{
    Script([] { return true; });
    tree->data->spotted = true;
    tree->Update();
    ASSERT_FALSE(tree->alertIcon->hidden);
    // Leaving the level deactivates the enemy; its own update no longer runs.
    enemy->active = false;
    // The icon's own Update hides it once its enemy is inactive.
    tree->alertIcon->Update();
    EXPECT_TRUE(tree->alertIcon->hidden);
}

TEST_F(TreeUpdate, ResetRevivesButKeepsTheRestOfTheRecord)
{
    tree->data->dead = true;
    tree->data->spotted = true;
    tree->data->alert = true;
    tree->data->idle = true;
    // Reset clears dead only; spotted, alert and idle are left as they were.
    tree->Reset();
    EXPECT_FALSE(tree->data->dead);
    EXPECT_TRUE(tree->data->spotted);
    EXPECT_TRUE(tree->data->alert);
    EXPECT_TRUE(tree->data->idle);
}
