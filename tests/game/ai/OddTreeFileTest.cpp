// A pipe, a folder or an endless device at a behaviour tree's name: one line naming it, the builder
// returns at once with memory as without the file, and the enemy stands inert.
#include "EnemyFixture.h"
#include "engine/core/CoreTestSupport.h"
#include "game/ai/ZelBehaviourTree.h"
#include "game/ai/ZelRoot.h"
#include "game/ai/ZelSelector.h"
#include "game/ai/enemies/ZelPatrolEnemy.h"
#include "support/LoadWatch.h"
#include "support/OddFile.h"

using namespace KestrelEngine;
using TestSupport::OddFile;

class OddTreeFile : public EnemyTest::EnemyFixture
{
};

TEST_F(OddTreeFile, IsRefusedByNameAndTheEnemyStandsInert)
{
    for (const OddFile::Kind kind : OddFile::kAll)
    {
        SCOPED_TRACE(OddFile::Word(kind));
        const std::string path = GamePath(GameKey::ArchetypeFolder) + "Zel/Odd.txt";
        OddFile::Place(resources.Resources() / "Objects/Zel/Odd.txt", kind);
        GameObject* enemy = MakeEnemyObject(Vec3(), Vec3(100.0f, 100.0f, 1.0f));
        auto* tree = enemy->AddComponent<ZelPatrolEnemy>();
        CoreTest::LogCapture log;
        {
            TestSupport::LoadWatch watch(std::string("building a tree from a ") + OddFile::Word(kind),
                                         std::chrono::seconds(60), std::size_t{256} << 20);
            tree->BuildTreeFromFile(path);
        }
        const auto* top = dynamic_cast<const ZelSelector*>(tree->root->child.get());
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top->children.empty());
        const std::vector<std::string> lines = log.Complaints();
        ASSERT_EQ(lines.size(), 1u) << log.ComplaintText().substr(0, 2000);
        EXPECT_NE(lines[0].find("\"" + path + "\" is not read: it is a " + OddFile::Word(kind)),
                  std::string::npos)
            << lines[0];
    }
}
