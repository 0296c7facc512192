#pragma once
#include <string>
#include <vector>

// One table of CSV texts for the splitter and for both tile-layer readers built on it: how the splitter
// cuts each text, and what each reader makes of the same text with its own cell rules.
namespace CsvCases
{
using Fields = std::vector<std::string>;
using Rows = std::vector<Fields>;

struct CsvCase
{
    const char* what;
    std::string text;
    // The splitter: the fields of every line.
    Rows lines;
    // The game's reader: each line's first character dropped and an empty cell 0 put first; rows padded
    // with empty cells or cut to the first non-blank line's width.
    Rows gameCells;
    // The editor's reader: a line's last "," ends it instead of starting an empty field.
    Rows editorFields;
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
        {"short line",
         "0,a,b\n0,c\n",
         {{"0", "a", "b"}, {"0", "c"}},
         {{"", "", "a", "b"}, {"", "", "c", ""}},
         {{"0", "a", "b"}, {"0", "c"}}},
        {"long line",
         "0,a,\n0,b,c,d,e,f,\n",
         {{"0", "a", ""}, {"0", "b", "c", "d", "e", "f", ""}},
         {{"", "", "a", ""}, {"", "", "b", "c"}},
         {{"0", "a"}, {"0", "b", "c", "d", "e", "f"}}},
        {"blank line inside",
         "0,a,\n\n0,b,\n",
         {{"0", "a", ""}, {""}, {"0", "b", ""}},
         {{"", "", "a", ""}, {"", "", "", ""}, {"", "", "b", ""}},
         {{"0", "a"}, {}, {"0", "b"}}},
        {"lone carriage return inside",
         "0,a,\n\r\n0,b,\n",
         {{"0", "a", ""}, {""}, {"0", "b", ""}},
         {{"", "", "a", ""}, {"", "", "", ""}, {"", "", "b", ""}},
         {{"0", "a"}, {}, {"0", "b"}}},
        {"trailing blank lines", "0,a,\r\n\r\n\n", {{"0", "a", ""}}, {{"", "", "a", ""}}, {{"0", "a"}}},
        {"no final line feed",
         "0,a,\n0,b,",
         {{"0", "a", ""}, {"0", "b", ""}},
         {{"", "", "a", ""}, {"", "", "b", ""}},
         {{"0", "a"}, {"0", "b"}}},
        {"empty file", "", {}, {}, {}},
        {"only blank lines", "\n\r\n", {}, {}, {}},
        {"blank first line",
         "\n0,a,\n",
         {{""}, {"0", "a", ""}},
         {{"", "", "", ""}, {"", "", "a", ""}},
         {{}, {"0", "a"}}},
        {"empty fields", "0,,\n", {{"0", "", ""}}, {{"", "", "", ""}}, {{"0", ""}}},
        {"long first field", "12_0_1,0\n", {{"12_0_1", "0"}}, {{"", "2_0_1", "0"}}, {{"12_0_1", "0"}}},
        {"separator only", ",\n", {{"", ""}}, {{"", ""}}, {{""}}},
        {"one character", "0\n", {{"0"}}, {{"", ""}}, {{"0"}}},
    };
    return cases;
}
} // namespace CsvCases
