#include "engine/physics/CsvTileGrid.h"
#include "engine/core/CsvSplitterCases.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KestrelEngine;
using Cells = std::vector<std::string>;

namespace
{
struct CutCase
{
    std::string line;
    Cells cells;
};

CsvTileGrid ReadText(const std::string& text)
{
    TestSupport::TempResources resources;
    resources.Write("layer.csv", text);
    CsvTileGrid grid;
    EXPECT_TRUE(CsvTileGrid::Read((resources.Resources() / "layer.csv").string(), grid));
    return grid;
}
} // namespace

TEST(CsvTileGridTest, CutDropsTheFirstCharacterAndAddsAnEmptyCellZero)
{
    const CutCase cases[] = {
        {"0,p,3_1_2,", {"", "", "p", "3_1_2", ""}},
        {"12_0_1,0", {"", "2_0_1", "0"}},
        {"0", {"", ""}},
        {",", {"", ""}},
        {"0,,", {"", "", "", ""}},
        {"", {}},
    };
    for (const CutCase& c : cases)
    {
        EXPECT_EQ(CsvTileGrid::CutLine(c.line), c.cells) << "\"" << c.line << "\"";
    }
}

// The same texts as the splitter's and the editor reader's tests.
TEST(CsvTileGridTest, FileLayouts)
{
    for (const CsvCases::CsvCase& c : CsvCases::Cases())
    {
        const CsvTileGrid grid = ReadText(c.text);
        EXPECT_EQ(grid.rows, static_cast<int>(c.gameCells.size())) << c.what;
        EXPECT_EQ(grid.cols, c.gameCells.empty() ? 0 : static_cast<int>(c.gameCells.front().size()))
            << c.what;
        EXPECT_EQ(grid.cells, c.gameCells) << c.what;
    }
}

TEST(CsvTileGridTest, MissingFileGivesNothing)
{
    TestSupport::TempResources resources;
    CsvTileGrid grid;
    grid.rows = 3;
    EXPECT_FALSE(CsvTileGrid::Read((resources.Resources() / "nope.csv").string(), grid));
    EXPECT_EQ(grid.rows, 0);
    EXPECT_TRUE(grid.cells.empty());
}
