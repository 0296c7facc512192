/*
 * Tests CsvLayerText, the editor's reading of tile-layer text. Rows cuts a text into cleaned cells
 * per line. CheckRows and CheckNoLongerRow refuse a text with a Refusal naming the line and the
 * reason. ShortRowNote words a warning for the first short line, CleanCell trims a cell, and
 * WideEncoding spots UTF-16 or UTF-32 text. Read ties these to a file under limits and returns an
 * Outcome. The first test runs the shared CsvCases table, so the editor's rows can be compared
 * with the splitter's and the game reader's.
 */
#include "engine/core/CsvLayerText.h"
#include "engine/core/CsvSplitterCases.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <string>

using KestrelEngine::CsvLayerText;

// The same texts as the splitter's and the game reader's tests.
TEST(CsvLayerTextTest, RowsAndTheirCheckOfTheSharedTable)
{
    for (const CsvCases::CsvCase& c : CsvCases::Cases())
    {
        SCOPED_TRACE(c.what);
        const std::vector<CsvLayerText::Row> rows = CsvLayerText::Rows(c.text);
        CsvCases::Rows cells;
        for (const CsvLayerText::Row& row : rows)
        {
            cells.push_back(row.cells);
        }
        EXPECT_EQ(cells, c.rowCells);
        // The editor refuses what the game refuses and the lines that use the game's spare cell.
        const int editorRefusedLine = c.refusedLine != 0 ? c.refusedLine : c.spareLine;
        CsvLayerText::Refusal refusal;
        // With &&, CheckNoLongerRow runs only when CheckRows passes, so the refusal holds the
        // first finding.
        EXPECT_EQ(CsvLayerText::CheckRows(rows, refusal) && CsvLayerText::CheckNoLongerRow(rows, refusal),
                  editorRefusedLine == 0);
        EXPECT_EQ(refusal.line, editorRefusedLine);
        EXPECT_EQ(refusal.reason.empty(), editorRefusedLine == 0) << refusal.reason;
        const std::string note = CsvLayerText::ShortRowNote(rows);
        EXPECT_EQ(note.rfind("line " + std::to_string(c.shortLine) + " has ", 0) == 0, c.shortLine != 0)
            << note;
        EXPECT_EQ(note.empty(), c.shortLine == 0) << note;
    }
}

TEST(CsvLayerTextTest, TheChecksSayWhatIsWrongWithTheLine)
{
    const struct
    {
        const char* text;
        const char* reason;
    } cases[] = {
        {"0,a,\n0,b,c,\n", "3 cells where line 1 has 2"},
        {"0,a,\n0;b;\n", "cells separated by \";\"; layers use \",\""},
        {"0\ta\t\n", "cells separated by tabs; layers use \",\""},
    };
    for (const auto& c : cases)
    {
        CsvLayerText::Refusal refusal;
        const std::vector<CsvLayerText::Row> rows = CsvLayerText::Rows(c.text);
        EXPECT_FALSE(CsvLayerText::CheckRows(rows, refusal) && CsvLayerText::CheckNoLongerRow(rows, refusal))
            << c.text;
        EXPECT_EQ(refusal.reason, c.reason) << c.text;
    }
    EXPECT_EQ(CsvLayerText::ShortRowNote(CsvLayerText::Rows("0,a,b,\n0,a,b,\n0,\n0,\n")),
              "line 3 has 1 cells where line 1 has 3; the rest are empty");
}

// Blanks and tabs come off first, then one enclosing pair of quotes; spaces inside the quotes
// stay, and a lone or unmatched quote is kept.
TEST(CsvLayerTextTest, CleanCellTakesOffSpacesThenQuotes)
{
    const struct
    {
        const char* field;
        const char* cell;
    } cases[] = {
        {"3_1_6", "3_1_6"}, {" 3_1_6\t", "3_1_6"},  {"\"3_1_6\"", "3_1_6"},
        {" \"p0\" ", "p0"}, {"\"\"", ""},           {"   ", ""},
        {"\"", "\""},       {"\"3_1_6", "\"3_1_6"}, {"\" 3_1_6 \"", " 3_1_6 "},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CsvLayerText::CleanCell(c.field), c.cell) << "[" << c.field << "]";
    }
}

// Wide text is known by a byte order mark or by where NUL bytes fall in its first bytes, and a
// UTF-8 mark before either is skipped. The cases cover each of these.
TEST(CsvLayerTextTest, WideTextIsKnownByItsStart)
{
    using namespace std::string_literals;
    const struct
    {
        std::string start;
        const char* encoding; // null: read as UTF-8
    } cases[] = {
        {"\xFF\xFE"s + "0\0"s, "UTF-16"},
        {"\xFE\xFF\0"s + "0"s, "UTF-16"},
        {"\xFF\xFE"s, "UTF-16"},
        {"0\0,\0"s, "UTF-16"},
        {"\0"s + "0\0,"s, "UTF-16"},
        {"0\0"s, "UTF-16"},
        {"\xFF\xFE\0\0"s, "UTF-32"},
        {"\0\0\xFE\xFF"s, "UTF-32"},
        {"0\0\0\0"s, "UTF-32"},
        {"\0\0\0"s + "0"s, "UTF-32"},
        {"\xEF\xBB\xBF"s + "0"s, nullptr},
        {"0,p,"s, nullptr},
        {"0"s, nullptr},
        {""s, nullptr},
        {"\xEF\xBB\xBF\xFF\xFE"s + "0\0"s, "UTF-16"},
        {"\xEF\xBB\xBF\xFF\xFE\0\0"s, "UTF-32"},
        {"\x2D\x4E,\0"s + "0\0"s, "UTF-16"},
        {"\xEF\xBB\xBF\x2D\x4E,\0"s, "UTF-16"},
        {"\x4E\x2D\0,"s, "UTF-16"},
        {"0\0\n\0"s + "0\0\n\0"s, "UTF-16"},
        {"\x2D\x4E\0\0,\0\0\0"s, "UTF-32"},
        {"\xE4\xB8\xAD,0,"s, nullptr},
        // A stray NUL byte makes no wide text, wherever it stands.
        {"0,3_1\0_6,p,\n0,0,0,\n"s, nullptr},
        {"\0"s + "0,3_1_6,p,\n"s, nullptr},
        {"0,3_1_6,p,\n\0"s, nullptr},
        {std::string(16, '\0'), nullptr},
    };
    for (const auto& c : cases)
    {
        // A null result means the text is read as UTF-8; both sides are turned into "none" to
        // compare.
        const char* found = CsvLayerText::WideEncoding(c.start);
        EXPECT_EQ(std::string(found != nullptr ? found : "none"), c.encoding != nullptr ? c.encoding : "none")
            << testing::PrintToString(c.start);
    }
}

// Read with limits of 3 lines, 10 fields and 1024 bytes. The encoding check comes before the line
// limit, so the UTF-32 text over it is Refused, not OverLimits. "0,a,\n" and 2000 line feeds are
// 2005 bytes with one counted line, so they are OverBytes.
TEST(CsvLayerTextTest, ReadSaysWhatBecameOfTheFile)
{
    using namespace std::string_literals;
    const struct
    {
        const char* what;
        std::string text;
        CsvLayerText::Outcome outcome;
        int rows;
        int line;
        const char* reason;
    } cases[] = {
        {"a layer", "0,a,\r0,b,\r", CsvLayerText::Outcome::Read, 2, 0, ""},
        {"over the line limit", "0,\n0,\n0,\n0,\n", CsvLayerText::Outcome::OverLimits, 0, 0, ""},
        {"UTF-16", "\xFF\xFE"s + "0\0,\0\n\0"s, CsvLayerText::Outcome::Refused, 0, 0,
         "UTF-16 text; save it as UTF-8 or ASCII"},
        {"UTF-32 over the line limit", "\xFF\xFE\0\0"s + "\n\0\0\0\n\0\0\0\n\0\0\0\n\0\0\0"s,
         CsvLayerText::Outcome::Refused, 0, 0, "UTF-32 text; save it as UTF-8 or ASCII"},
        {"ragged: the readers say how they read it", "0,a,\n0,\n", CsvLayerText::Outcome::Read, 2, 0, ""},
        {"UTF-16 after a UTF-8 byte order mark", "\xEF\xBB\xBF\xFF\xFE"s + "0\0,\0\n\0"s,
         CsvLayerText::Outcome::Refused, 0, 0, "UTF-16 text; save it as UTF-8 or ASCII"},
        {"UTF-16 without a mark, starting with U+4E2D", "\x2D\x4E,\0"s + "0\0,\0\n\0"s,
         CsvLayerText::Outcome::Refused, 0, 0, "UTF-16 text; save it as UTF-8 or ASCII"},
        {"a NUL byte", "0,a,\r\n0,b\0,\r\n"s, CsvLayerText::Outcome::Refused, 0, 2,
         "a NUL byte, which layer text never holds"},
        {"over the byte limit alone", "0,a,\n" + std::string(2000, '\n'), CsvLayerText::Outcome::OverBytes, 0,
         0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestSupport::TempResources resources;
        resources.Write("layer.csv", c.text);
        // Starts with 5 rows to show that Read leaves only the rows it read, or none.
        std::vector<CsvLayerText::Row> rows(5);
        CsvLayerText::Refusal refusal;
        EXPECT_EQ(
            CsvLayerText::Read((resources.Resources() / "layer.csv").string(), {3, 10, 1024}, rows, refusal),
            c.outcome);
        EXPECT_EQ(static_cast<int>(rows.size()), c.rows);
        EXPECT_EQ(refusal.reason, c.reason);
        EXPECT_EQ(refusal.line, c.line);
    }
    // A file that is not there gives NotOpened.
    TestSupport::TempResources resources;
    std::vector<CsvLayerText::Row> rows;
    CsvLayerText::Refusal refusal;
    EXPECT_EQ(CsvLayerText::Read((resources.Resources() / "nope.csv").string(), {3, 10, 1024}, rows, refusal),
              CsvLayerText::Outcome::NotOpened);
}
