#include "engine/physics/CsvTileGrid.h"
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

struct FileCase
{
    const char* what;
    std::string text;
    int rows;
    int cols;
    std::vector<Cells> cells;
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

TEST(CsvTileGridTest, FileLayouts)
{
    const FileCase cases[] = {
        {"editor file", "0,p,3_1_2,\n0,0,0,\n", 2, 5, {{"", "", "p", "3_1_2", ""}, {"", "", "0", "0", ""}}},
        {"carriage returns", "0,1_0_0,\r\n0,p0,\r\n", 2, 4, {{"", "", "1_0_0", ""}, {"", "", "p0", ""}}},
        {"short line padded", "0,a,b\n0,c\n", 2, 4, {{"", "", "a", "b"}, {"", "", "c", ""}}},
        {"long line cut", "0,a,\n0,b,c,d,e,f,\n", 2, 4, {{"", "", "a", ""}, {"", "", "b", "c"}}},
        {"blank line inside",
         "0,a,\n\n0,b,\n",
         3,
         4,
         {{"", "", "a", ""}, {"", "", "", ""}, {"", "", "b", ""}}},
        {"trailing blank lines", "0,a,\r\n\r\n\n", 1, 4, {{"", "", "a", ""}}},
        {"no final line feed", "0,a,\n0,b,", 2, 4, {{"", "", "a", ""}, {"", "", "b", ""}}},
        {"empty file", "", 0, 0, {}},
        {"only blank lines", "\n\r\n", 0, 0, {}},
        {"blank first line", "\n0,a,\n", 2, 4, {{"", "", "", ""}, {"", "", "a", ""}}},
    };
    for (const FileCase& c : cases)
    {
        const CsvTileGrid grid = ReadText(c.text);
        EXPECT_EQ(grid.rows, c.rows) << c.what;
        EXPECT_EQ(grid.cols, c.cols) << c.what;
        EXPECT_EQ(grid.cells, c.cells) << c.what;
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
