/*
 * Tests EditorCsvFile::Read on layer files: hostile or oversized input, files written by other
 * programs, and names that are not regular files. Each case writes "layer.csv" into fresh
 * temporary resources and reads it with only tileset 1 listed and bounds of 32 and 32. It then
 * compares the layer's size, painted codes, bad code, status text and captured log against the
 * case.
 */
#include "editor/EditorCsvFile.h"
#include "editor/EditorLimits.h"
#include "engine/core/CoreTestSupport.h"
#include "support/OddFile.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{
// Builds large test files cheaply by reserving once. For example, Repeat("0,", 501) gives one row
// of 501 fields, and nesting it builds whole grids.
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

// One hostile file with its expected outcome. painted lists the codes of the cells the layer
// keeps, in its order, and badCode is the code the reader names when it refuses.
struct FileCase
{
    const char* what;
    std::string text;
    int width, height; // 0 x 0: refused
    std::vector<std::string> painted;
    std::string badCode;
    const char* logWord; // empty: nothing logged
};

// Turns painted cells back into text with CellText, so they compare directly with the codes
// written in the file. "0" cells never appear here.
std::vector<std::string> PaintedCodes(const EditorCsvFile::Layer& layer)
{
    std::vector<std::string> codes;
    for (const EditorCell& cell : layer.painted)
    {
        codes.push_back(EditorCsvFile::CellText(cell));
    }
    return codes;
}
// Nothing logged for an empty word; else one line naming the file and holding the word.
void ExpectLogged(const CoreTest::LogCapture& log, const char* word)
{
    if (*word == '\0')
    {
        EXPECT_EQ(log.Text(), "");
        return;
    }
    // Exactly one line, and it must hold the file name followed by a quote, so the path is named
    // in quotes.
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    EXPECT_NE(log.Text().find("layer.csv\""), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find(word), std::string::npos) << log.Text();
}
} // namespace

// Hostile files: each loads whole or is refused, with one error naming the file, and what is kept stays
// within the editor's grid.
TEST(EditorCsvFileTest, HostileFilesLoadWholeOrAreRefusedWithOneErrorNamingTheFile)
{
    // Cells 0 to 31 are inside the sheet and 32 is outside: "1_31_31" loads, "1_0_32" refuses.
    // Unlisted tileset 9 is kept but logged. "the largest grid" is 80 fields by 500 lines of empty
    // cells and loads with nothing painted, while 501 fields or 600 lines are refused. Trailing
    // line feeds after the last row add no rows, so that file stays 1 by 1.
    const FileCase cases[] = {
        {"codes on the sheet", "1_0_0,0,1_31_31,\np,0,0,\n", 3, 2, {"1_0_0", "1_31_31", "p"}, "", ""},
        {"column far outside the sheet",
         "1_0_0,1_2147483647_0,1_1_1,\n",
         0,
         0,
         {},
         "1_2147483647_0",
         "\"1_2147483647_0\""},
        {"row just outside the sheet", "1_0_32,\n", 0, 0, {}, "1_0_32", "\"1_0_32\""},
        {"negative cell", "1_-1_-1,\n", 0, 0, {}, "1_-1_-1", "\"1_-1_-1\""},
        {"column past the int range",
         "1_99999999999_0,\n",
         0,
         0,
         {},
         "1_99999999999_0",
         "\"1_99999999999_0\""},
        {"empty column", "1__0,\n", 0, 0, {}, "1__0", "\"1__0\""},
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
    // Only tileset 1 is listed, which makes "9_4_2" an unlisted tileset.
    const std::map<int, std::string> sheets = {{1, "Tilesheet_Default.png"}};
    for (const FileCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // New temporary resources per case, so no file or log from one case reaches the next.
        TestSupport::TempResources resources;
        resources.Write("layer.csv", c.text);
        CoreTest::LogCapture log;
        EditorCsvFile::Layer layer;
        std::string status;
        const bool loaded = EditorCsvFile::Read((resources.Resources() / "layer.csv").string(),
                                                {sheets, 32, 32}, layer, status);
        // A refused file must leave the layer 0 by 0; any loaded case has a positive width.
        EXPECT_EQ(loaded, c.width > 0);
        EXPECT_EQ(layer.width, c.width);
        EXPECT_EQ(layer.height, c.height);
        // Guards every case, accepted or not, against a kept layer larger than the editor's grid
        // limit.
        EXPECT_LE(layer.width * layer.height, EditorLimits::kMaxGridCells);
        EXPECT_EQ(PaintedCodes(layer), c.painted);
        EXPECT_EQ(layer.badCode, c.badCode);
        // The status is set on every outcome, load or refusal.
        EXPECT_FALSE(status.empty());
        ExpectLogged(log, c.logWord);
    }
}

// Files written by other programs: what is unambiguous is read as the cells it holds and reported as
// loaded (a short row's missing cells empty, and said); what is not is refused whole, naming the file and
// the line, and the column of a cell that is no code.
TEST(EditorCsvFileTest, FilesFromOtherProgramsLoadRightOrAreRefusedByLine)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<std::string> painted; // empty with a refusal
        // A status that starts with "; line" is a load with a note about short rows. One that
        // starts with ", line" is a refusal.
        const char* status;               // after the path; "" for a clean load
        const char* logWord;              // empty: nothing logged
    };
    const Case cases[] = {
        {"byte order mark",
         "\xEF\xBB\xBF"
         "1_1_6,0,\n0,1_2_3,\n",
         {"1_1_6", "1_2_3"},
         "",
         ""},
        {"quoted cells", "\"1_1_6\",\"0\",\n\"p\",\"1_2_3\",\n", {"1_1_6", "p", "1_2_3"}, "", ""},
        {"spaces after commas", "1_1_6, 1_2_3, p0 ,\n 0 ,0,0,\n", {"1_1_6", "1_2_3", "p0"}, "", ""},
        {"all three, with CRLF",
         "\xEF\xBB\xBF\"1_1_6\", \"0\"\r\n\"0\", \"1_0_0\"\r\n",
         {"1_1_6", "1_0_0"},
         "",
         ""},
        {"semicolons",
         "1_1_6;0;\n1_0_0;0;\n",
         {},
         ", line 1: cells separated by \";\"; layers use \",\"",
         "line 1"},
        {"tabs", "1_1_6\t0\t\n", {}, ", line 1: cells separated by tabs; layers use \",\"", "line 1"},
        {"a row longer than the first",
         "0,0,\n0,0,1_1_1,\n",
         {},
         ", line 2: 3 cells where line 1 has 2",
         "line 2"},
        {"a row shorter than the first",
         "0,0,\n0,0,\n1_1_1,\n",
         {"1_1_1"},
         "; line 3 has 1 cells where line 1 has 2; the rest are empty",
         "line 3 has 1 cells"},
        {"a blank line inside",
         "0,\n\n0,\n",
         {},
         "; line 2 has 0 cells where line 1 has 1; the rest are empty",
         "line 2 has 0 cells"},
        {"text that is no code", "1_0_0,abc,\n", {}, ", line 1, column 2: bad tile code \"abc\"", "\"abc\""},
        {"an open quote",
         "\"1_1_6,0,\n",
         {},
         ", line 1, column 1: bad tile code \"\"1_1_6\"",
         "bad tile code"},
        {"a negative tileset", "-2_1_1,\n", {"-2_1_1"}, "", "tileset -2,"},
        {"the spawn marker's tileset",
         "-1_1_1,\n",
         {},
         ", line 1, column 1: bad tile code \"-1_1_1\"",
         "bad tile code"},
    };
    const std::map<int, std::string> sheets = {{1, "Tilesheet_Default.png"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestSupport::TempResources resources;
        resources.Write("layer.csv", c.text);
        const std::string path = (resources.Resources() / "layer.csv").string();
        CoreTest::LogCapture log;
        EditorCsvFile::Layer layer;
        std::string status;
        // rfind with position 0 is a prefix test: only statuses beginning ", line" count as
        // refusals.
        const bool refused = std::string(c.status).rfind(", line", 0) == 0;
        EXPECT_EQ(EditorCsvFile::Read(path, {sheets, 32, 32}, layer, status), !refused);
        EXPECT_EQ(PaintedCodes(layer), c.painted);
        // The full status is "Loaded " or "Not loaded: ", then the path, then the case's suffix. A
        // clean load has no suffix.
        EXPECT_EQ(status, (refused ? "Not loaded: " : "Loaded ") + path + c.status);
        ExpectLogged(log, c.logWord);
    }
}

// A pipe, a folder or an endless device chosen in the file dialog: one line (the data file's refusal),
// the status says why in the same words, nothing is read.
TEST(EditorCsvFileTest, ANameThatIsNoRegularFileIsRefusedWithOneLine)
{
    const std::map<int, std::string> sheets = {{1, "Tilesheet_Default.png"}};
    // Runs every odd kind of name in turn, each in its own temporary resources.
    for (const TestSupport::OddFile::Kind kind : TestSupport::OddFile::kAll)
    {
        SCOPED_TRACE(TestSupport::OddFile::Word(kind));
        TestSupport::TempResources resources;
        const std::string path = (resources.Resources() / "layer.csv").string();
        // Puts a pipe, folder or device at the path the reader is asked to open.
        TestSupport::OddFile::Place(path, kind);
        CoreTest::LogCapture log;
        EditorCsvFile::Layer layer;
        std::string status;
        EXPECT_FALSE(EditorCsvFile::Read(path, {sheets, 32, 32}, layer, status));
        // The words of the data file's line.
        EXPECT_EQ(status, "Not loaded: " + path + ": it is a " +
                              std::string(TestSupport::OddFile::Word(kind)) + ", not a regular file");
        // A width of 0 shows nothing was read into the layer.
        EXPECT_EQ(layer.width, 0);
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
        EXPECT_NE(log.Text().find(TestSupport::OddFile::Word(kind)), std::string::npos) << log.Text();
    }
}
