#include "editor/EditorCsvFile.h"
#include "editor/EditorLimits.h"
#include "engine/core/CoreTestSupport.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{
std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
    {
        text += piece;
    }
    return text;
}

struct FileCase
{
    const char* what;
    std::string text;
    int width, height; // 0 x 0: refused
    std::vector<std::string> painted;
    std::string badCode;
    const char* logWord; // empty: nothing logged
};

std::vector<std::string> PaintedCodes(const EditorCsvFile::Layer& layer)
{
    std::vector<std::string> codes;
    for (const EditorCell& cell : layer.painted)
    {
        codes.push_back(EditorCsvFile::CellText(cell));
    }
    return codes;
}
} // namespace

// Hostile files: each loads what it can or is refused, with one error naming the file, and what is kept
// stays within the editor's grid.
TEST(EditorCsvFileTest, HostileFilesLoadWhatTheyCanWithOneErrorNamingTheFile)
{
    const FileCase cases[] = {
        {"codes on the sheet", "1_0_0,0,1_31_31,\np,0,0,\n", 3, 2, {"1_0_0", "1_31_31", "p"}, "", ""},
        {"column far outside the sheet",
         "1_0_0,1_2147483647_0,1_1_1,\n",
         3,
         1,
         {"1_0_0"},
         "1_2147483647_0",
         "\"1_2147483647_0\""},
        {"row just outside the sheet", "1_0_32,\n", 1, 1, {}, "1_0_32", "\"1_0_32\""},
        {"negative cell", "1_-1_-1,\n", 1, 1, {}, "1_-1_-1", "\"1_-1_-1\""},
        {"column past the int range",
         "1_99999999999_0,\n",
         1,
         1,
         {},
         "1_99999999999_0",
         "\"1_99999999999_0\""},
        {"empty column", "1__0,\n", 1, 1, {}, "1__0", "\"1__0\""},
        {"unlisted tileset on the sheet", "9_4_2,\n", 1, 1, {"9_4_2"}, "", "tileset 9"},
        {"10 MB of commas", std::string(10 * 1024 * 1024, ','), 0, 0, {}, "", "refused"},
        {"501 fields", Repeat("0,", 501) + "\n", 0, 0, {}, "", "refused"},
        {"600 lines", Repeat("0,\n", 600), 0, 0, {}, "", "refused"},
        {"a million line feeds after one row",
         "1_0_0,\n" + std::string(1000000, '\n'),
         1,
         1,
         {"1_0_0"},
         "",
         ""},
        {"the largest grid", Repeat(Repeat("0,", 80) + "\n", 500), 80, 500, {}, "", ""},
    };
    const std::map<int, std::string> sheets = {{1, "Tilesheet_Default.png"}};
    for (const FileCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestSupport::TempResources resources;
        resources.Write("layer.csv", c.text);
        CoreTest::LogCapture log;
        EditorCsvFile::Layer layer;
        std::string status;
        const bool loaded = EditorCsvFile::Read((resources.Resources() / "layer.csv").string(),
                                                {sheets, 32, 32}, layer, status);
        EXPECT_EQ(loaded, c.width > 0);
        EXPECT_EQ(layer.width, c.width);
        EXPECT_EQ(layer.height, c.height);
        EXPECT_LE(layer.width * layer.height, EditorLimits::kMaxGridCells);
        EXPECT_EQ(PaintedCodes(layer), c.painted);
        EXPECT_EQ(layer.badCode, c.badCode);
        EXPECT_FALSE(status.empty());
        if (*c.logWord == '\0')
        {
            EXPECT_EQ(log.Text(), "");
            continue;
        }
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
        EXPECT_NE(log.Text().find("layer.csv\""), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(c.logWord), std::string::npos) << log.Text();
    }
}
