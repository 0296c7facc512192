// A level of a few thousand objects still loads and plays: the level runner on a generated level of
// 3,000 crates standing in pairs on five shelves.
#include "engine/core/CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/states/LevelRun.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace
{
constexpr int kLevel = 60;
constexpr int kShelves = 5;
constexpr int kShelfRows = 5;
constexpr int kStacks = 300;
constexpr int kStackHeight = 2;
// 5 shelves × 300 stacks × 2 crates gives 3,000.
constexpr int kCrates = kShelves * kStacks * kStackHeight;
// The stacks take columns 3 to 302. Walls stand at columns 1 and 306, which leaves room for the
// spawn point at column 2.
constexpr int kColumns = kStacks + 8;
// Five rows per shelf gives 25 rows, and one more row lies below the lowest shelf.
constexpr int kRows = kShelves * kShelfRows + 1;
constexpr float kCell = 64.0f;

class CrowdedLevel : public StatesTest::LevelRun
{
protected:
    // Walls at both ends, a shelf of rock every kShelfRows rows and the spawn point on the lowest one.
    void WriteMap()
    {
        std::string csv;
        for (int row = 0; row < kRows; ++row)
        {
            for (int column = 0; column < kColumns; ++column)
            {
                // The shelf rows are 4, 9, 14, 19 and 24. Column 0 is never rock.
                const bool shelf = row % kShelfRows == kShelfRows - 1;
                const bool rock = column > 0 && (shelf || column == 1 || column == kColumns - 2);
                // The spawn sits on row 23, directly above the lowest shelf on row 24.
                const bool spawn = row == kShelves * kShelfRows - 2 && column == 2;
                csv += rock ? "1_1_6," : spawn ? "p," : "0,";
            }
            csv += "\n";
        }
        resources.Write("Data/Game/Crowd_Main.csv", csv);
        resources.Write("Data/Game/MapData_" + std::to_string(kLevel) + ".txt",
                        "Crowd_Main 1 0 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n");
    }

    // Pairs of crates standing on each shelf, side by side.
    void WriteCrates()
    {
        std::string records;
        for (int shelf = 0; shelf < kShelves; ++shelf)
        {
            // For shelf 0 this is −64·4 + 32 = −224. That puts its two crates' centres at −192 and
            // −128.
            const float shelfTop = -kCell * static_cast<float>((shelf + 1) * kShelfRows - 1) + kCell / 2.0f;
            for (int stack = 0; stack < kStacks; ++stack)
            {
                for (int level = 0; level < kStackHeight; ++level)
                {
                    // The x values run from 192 for stack 0 to 19,328 for stack 299.
                    const float x = kCell * static_cast<float>(stack + 3);
                    const float y = shelfTop + kCell / 2.0f + kCell * static_cast<float>(level);
                    records += "Crate " + std::to_string(static_cast<int>(x)) + " " +
                               std::to_string(static_cast<int>(y)) + " 0 64 64 0\n";
                }
            }
        }
        resources.Write("Data/Game/LevelData_" + std::to_string(kLevel) + ".txt", records);
    }

    // Crates that are active and still inside the level's rectangle.
    int CratesInTheLevel() const
    {
        int inside = 0;
        for (const KestrelEngine::GameObject* object : game->ObjectsOf(kLevel))
        {
            const KestrelEngine::Vec3& p = object->GetComponent<KestrelEngine::Transform>()->position;
            // The level spans 0 < x < 19,712, that is 64 × 308, and −1,664 < y < 0, that is −64 ×
            // 26. A crate outside these bounds, or an inactive one, is not counted.
            if (object->objectName == "Crate" && object->active && p.x > 0.0f && p.x < kCell * kColumns &&
                p.y < 0.0f && p.y > -kCell * kRows)
            {
                ++inside;
            }
        }
        return inside;
    }
};
} // namespace

TEST_F(CrowdedLevel, ThreeThousandCratesLoadAndStepFrames)
{
    WriteMap();
    WriteCrates();
    // Any logged line fails the test, and the captured text is printed.
    CoreTest::LogCapture log;
    EnterLevel(kLevel);
    EXPECT_EQ(log.LineCount(), 0) << log.Text();
    ASSERT_TRUE(InGame());
    ASSERT_EQ(game->loadedLevel, kLevel);
    // There are as many objects and bodies as crates, because the map's rock and spawn add
    // neither.
    EXPECT_EQ(game->ObjectsOf(kLevel).size(), static_cast<std::size_t>(kCrates));
    EXPECT_EQ(game->BodiesOf(kLevel).size(), static_cast<std::size_t>(kCrates));
    Frames(20);
    // After 20 frames the counts are unchanged, so stepping neither added nor removed any crate.
    EXPECT_EQ(game->ObjectsOf(kLevel).size(), static_cast<std::size_t>(kCrates));
    EXPECT_EQ(game->BodiesOf(kLevel).size(), static_cast<std::size_t>(kCrates));
    EXPECT_EQ(CratesInTheLevel(), kCrates);
}
