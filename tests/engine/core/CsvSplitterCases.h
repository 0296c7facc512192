#pragma once
#include <string>
#include <vector>

// One table of CSV texts for the splitter and for both tile-layer readers built on it: how the splitter
// cuts each text, the rows the shared layer reading makes of it, and the cells the game's reader makes of
// those; the editor reads the same rows.
namespace CsvCases
{
using Fields = std::vector<std::string>;
using Rows = std::vector<Fields>;

inline const std::string kByteOrderMark = "\xEF\xBB\xBF";

struct CsvCase
{
    const char* what;
    std::string text;
    // The splitter: the fields of every line.
    Rows lines;
    // The game's reader: each line's first character dropped and an empty cell 0 put first; a row padded
    // with empty cells or cut to the first line's width. Nothing when refused.
    Rows gameCells;
    // The shared reading: a byte order mark dropped, cells without the spaces and quotes around them, and
    // a line's last "," (or a quoted empty last cell) ends it instead of starting an empty cell; blanks at
    // a line's end and lines of blanks at the end are nothing.
    Rows rowCells;
    // 0: both readers read the text; else the line for which both refuse it.
    int refusedLine = 0;
    // The first line shorter than the first, of which both readers warn; 0 for none.
    int shortLine = 0;
    // A line longer than the first by the one cell the game keeps as a row's spare (it reads the rest of
    // the line) and the editor refuses; 0 for none.
    int spareLine = 0;
};

inline const std::vector<CsvCase>& Cases()
{
    static const std::vector<CsvCase> cases = {
        {"editor file",
         "0,p,3_1_2,\n0,0,0,\n",
         {{"0", "p", "3_1_2", ""}, {"0", "0", "0", ""}},
         {{"", "", "p", "3_1_2", ""}, {"", "", "0", "0", ""}},
         {{"0", "p", "3_1_2"}, {"0", "0", "0"}}},
        {"carriage returns",
         "0,1_0_0,\r\n0,p0,\r\n",
         {{"0", "1_0_0", ""}, {"0", "p0", ""}},
         {{"", "", "1_0_0", ""}, {"", "", "p0", ""}},
         {{"0", "1_0_0"}, {"0", "p0"}}},
        {"carriage returns alone",
         "0,1_0_0,\r0,p0,\r",
         {{"0", "1_0_0", ""}, {"0", "p0", ""}},
         {{"", "", "1_0_0", ""}, {"", "", "p0", ""}},
         {{"0", "1_0_0"}, {"0", "p0"}}},
        {"a carriage return alone, no final line end, no last comma",
         "0,a,\r0,b",
         {{"0", "a", ""}, {"0", "b"}},
         {{"", "", "a", ""}, {"", "", "b", ""}},
         {{"0", "a"}, {"0", "b"}}},
        {"byte order mark",
         kByteOrderMark + "0,a,\n",
         {{kByteOrderMark + "0", "a", ""}},
         {{"", "", "a", ""}},
         {{"0", "a"}}},
        {"quotes and spaces",
         "\"0\", \"a\" , \"\" \n",
         {{"\"0\"", " \"a\" ", " \"\" "}},
         {{"", "", "a", ""}},
         {{"0", "a"}}},
        {"short line",
         "0,a,b\n0,c\n",
         {{"0", "a", "b"}, {"0", "c"}},
         {{"", "", "a", "b"}, {"", "", "c", ""}},
         {{"0", "a", "b"}, {"0", "c"}},
         0,
         2},
        {"three fields, then two",
         "1,a,b\n1,c\n",
         {{"1", "a", "b"}, {"1", "c"}},
         {{"", "", "a", "b"}, {"", "", "c", ""}},
         {{"1", "a", "b"}, {"1", "c"}},
         0,
         2},
        {"one cell longer: the game's spare",
         "0,a\n0,b,c\n",
         {{"0", "a"}, {"0", "b", "c"}},
         {{"", "", "a"}, {"", "", "b"}},
         {{"0", "a"}, {"0", "b", "c"}},
         0,
         0,
         2},
        {"a first line without its last comma",
         "0,a\n0,b,\n",
         {{"0", "a"}, {"0", "b", ""}},
         {{"", "", "a"}, {"", "", "b"}},
         {{"0", "a"}, {"0", "b"}}},
        {"long line",
         "0,a,\n0,b,c,d,e,f,\n",
         {{"0", "a", ""}, {"0", "b", "c", "d", "e", "f", ""}},
         {},
         {{"0", "a"}, {"0", "b", "c", "d", "e", "f"}},
         2},
        {"blank line inside",
         "0,a,\n\n0,b,\n",
         {{"0", "a", ""}, {""}, {"0", "b", ""}},
         {{"", "", "a", ""}, {"", "", "", ""}, {"", "", "b", ""}},
         {{"0", "a"}, {}, {"0", "b"}},
         0,
         2},
        {"lone carriage return inside",
         "0,a,\n\r\n0,b,\n",
         {{"0", "a", ""}, {""}, {"0", "b", ""}},
         {{"", "", "a", ""}, {"", "", "", ""}, {"", "", "b", ""}},
         {{"0", "a"}, {}, {"0", "b"}},
         0,
         2},
        {"blanks and a tab after the last comma",
         "0,a, \t\n0,b,  \n",
         {{"0", "a", " \t"}, {"0", "b", "  "}},
         {{"", "", "a", ""}, {"", "", "b", ""}},
         {{"0", "a"}, {"0", "b"}}},
        {"last lines of blanks",
         "0,a,\n  \n\t\r\n \n",
         {{"0", "a", ""}, {"  "}, {"\t"}, {" "}},
         {{"", "", "a", ""}},
         {{"0", "a"}}},
        {"quoted empty last cell",
         "\"0\",\"a\",\"\"\n\"0\",\"b\",\"\"\n",
         {{"\"0\"", "\"a\"", "\"\""}, {"\"0\"", "\"b\"", "\"\""}},
         {{"", "", "a", ""}, {"", "", "b", ""}},
         {{"0", "a"}, {"0", "b"}}},
        {"semicolons", "0;a;\n", {{"0;a;"}}, {}, {{"0;a;"}}, 1},
        {"trailing blank lines", "0,a,\r\n\r\n\n", {{"0", "a", ""}}, {{"", "", "a", ""}}, {{"0", "a"}}},
        {"no final line feed",
         "0,a,\n0,b,",
         {{"0", "a", ""}, {"0", "b", ""}},
         {{"", "", "a", ""}, {"", "", "b", ""}},
         {{"0", "a"}, {"0", "b"}}},
        {"empty file", "", {}, {}, {}},
        {"only blank lines", "\n\r\n\r", {}, {}, {}},
        {"blank first line", "\n0,a,\n", {{""}, {"0", "a", ""}}, {}, {{}, {"0", "a"}}, 2},
        {"a quoted empty cell alone is a cell", "\"\"\n", {{"\"\""}}, {{""}}, {{""}}},
        {"empty fields", "0,,\n", {{"0", "", ""}}, {{"", "", "", ""}}, {{"0", ""}}},
        {"long first field", "12_0_1,0\n", {{"12_0_1", "0"}}, {{"", "2_0_1", "0"}}, {{"12_0_1", "0"}}},
        {"separator only", ",\n", {{"", ""}}, {{"", ""}}, {{""}}},
        {"one character", "0\n", {{"0"}}, {{"", ""}}, {{"0"}}},
    };
    return cases;
}
} // namespace CsvCases
