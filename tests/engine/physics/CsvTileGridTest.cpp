#include "engine/physics/CsvTileGrid.h"
#include "engine/core/CoreTestSupport.h"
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
} // namespace

TEST(CsvTileGridTest, CutDropsTheFirstCharacterAndAddsAnEmptyCellZero)
{
    const CutCase cases[] = {
        {"0,p,3_1_2,", {"", "", "p", "3_1_2", ""}},
        {"12_0_1,0", {"", "2_0_1", "0"}},
        {"0", {"", ""}},
        {",", {"", ""}},
        {"0,,", {"", "", "", ""}},
        {"\"0\", p ,\"3_1_2\",\"\"", {"", "", "p", "3_1_2", ""}},
        {"", {}},
    };
    for (const CutCase& c : cases)
    {
        const std::vector<CsvLayerText::Row> rows = CsvLayerText::Rows(c.line + "\n\n");
        const CsvLayerText::Row row = rows.empty() ? CsvLayerText::Row() : rows.front();
        EXPECT_EQ(CsvTileGrid::Cut(row), c.cells) << "\"" << c.line << "\"";
    }
}

// The same texts as the splitter's and the shared reading's tests.
TEST(CsvTileGridTest, FileLayouts)
{
    for (const CsvCases::CsvCase& c : CsvCases::Cases())
    {
        SCOPED_TRACE(c.what);
        TestSupport::TempResources resources;
        resources.Write("layer.csv", c.text);
        CoreTest::LogCapture log;
        CsvTileGrid grid;
        EXPECT_EQ(CsvTileGrid::Read((resources.Resources() / "layer.csv").string(), grid),
                  c.refusedLine == 0);
        EXPECT_EQ(grid.rows, static_cast<int>(c.gameCells.size()));
        EXPECT_EQ(grid.cols, c.gameCells.empty() ? 0 : static_cast<int>(c.gameCells.front().size()));
        EXPECT_EQ(grid.cells, c.gameCells);
        if (c.refusedLine == 0)
        {
            // One warning for the first short line, one for a spare cell that held text.
            EXPECT_EQ(log.LineCount(), (c.shortLine != 0 ? 1 : 0) + (c.spareLine != 0 ? 1 : 0)) << log.Text();
            for (const int line : {c.shortLine, c.spareLine})
            {
                if (line != 0)
                {
                    EXPECT_NE(log.Text().find("layer.csv\": line " + std::to_string(line) + " has "),
                              std::string::npos)
                        << log.Text();
                }
            }
            continue;
        }
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
        EXPECT_NE(log.Text().find("layer.csv\" refused: line " + std::to_string(c.refusedLine) + ": "),
                  std::string::npos)
            << log.Text();
    }
}

// A row one cell longer than the first, in each form its last comma gives it: after a first line without
// its last ",", the game leaves the row's last cell out; after one with it (the editor's form), the row's
// last cell goes into the column after that "," (left empty by line 1) and only an empty field is left
// out. Each says so in one warning.
TEST(CsvTileGridTest, ARowOneCellLongerIsReadAsItsLinesEndSay)
{
    const struct
    {
        const char* what;
        const char* text;
        std::vector<Cells> cells;
        const char* warning; // after "Tile layer \"...layer.csv\": "
    } cases[] = {
        {"neither line closed",
         "0,a\n0,b,c\n",
         {{"", "", "a"}, {"", "", "b"}},
         "line 2 has 3 cells where line 1 has 2; its last is not read"},
        {"both lines closed, as the editor writes them",
         "0,a,\n0,b,c,\n",
         {{"", "", "a", ""}, {"", "", "b", "c"}},
         "line 2 has 3 cells where line 1 has 2; its last is read into the column after line 1's last \",\""},
        {"only line 1 closed",
         "0,a,\n0,b,c\n",
         {{"", "", "a", ""}, {"", "", "b", "c"}},
         "line 2 has 3 cells where line 1 has 2; its last is read into the column after line 1's last \",\""},
        {"two cells longer after a closed line 1",
         "0,a,\n0,b,c,d\n",
         {{"", "", "a", ""}, {"", "", "b", "c"}},
         "line 2 has 4 cells where line 1 has 2; one more is read into the column after line 1's last \",\" "
         "and its last is not read"},
        {"one empty cell longer", "0,a,\n0,b,,\n", {{"", "", "a", ""}, {"", "", "b", ""}}, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestSupport::TempResources resources;
        resources.Write("layer.csv", c.text);
        const std::string path = (resources.Resources() / "layer.csv").string();
        CoreTest::LogCapture log;
        CsvTileGrid grid;
        ASSERT_TRUE(CsvTileGrid::Read(path, grid));
        EXPECT_EQ(grid.cells, c.cells);
        EXPECT_EQ(log.Text(),
                  c.warning != nullptr ? "warning: Tile layer \"" + path + "\": " + c.warning + "\n" : "");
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
