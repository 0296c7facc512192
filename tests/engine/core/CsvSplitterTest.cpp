/*
 * Checks CsvSplitter against the shared table and on its own. Lines cuts a text at "\n", "\r\n" or
 * a lone "\r". Fields splits a line at the separator (',' when none is given), keeping spaces,
 * quotes and a byte order mark.
 */
#include "engine/core/CsvSplitter.h"
#include "engine/core/CsvSplitterCases.h"
#include <gtest/gtest.h>

using KestrelEngine::CsvSplitter;

TEST(CsvSplitterTest, CutsTheSharedTableIntoLinesAndFields)
{
    for (const CsvCases::CsvCase& c : CsvCases::Cases())
    {
        CsvCases::Rows lines;
        for (const std::string& line : CsvSplitter::Lines(c.text))
        {
            lines.push_back(CsvSplitter::Fields(line));
        }
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST(CsvSplitterTest, FieldsTakeAnySeparator)
{
    // Adjacent and final separators give empty fields, and text without the separator stays one
    // field.
    EXPECT_EQ(CsvSplitter::Fields("3_1_0", '_'), (CsvCases::Fields{"3", "1", "0"}));
    EXPECT_EQ(CsvSplitter::Fields("3__", '_'), (CsvCases::Fields{"3", "", ""}));
    EXPECT_EQ(CsvSplitter::Fields("a,b", '_'), (CsvCases::Fields{"a,b"}));
}
