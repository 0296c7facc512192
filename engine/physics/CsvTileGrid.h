#pragma once
#include <string>
#include <vector>

namespace KestrelEngine
{
// The cells of a tile-layer CSV file. Every line is cut the way the stored levels were written for:
// cell 0 is empty and the line's first character is dropped, so "0,p,3_1_2," gives "", "", "p",
// "3_1_2", "" and the editor's column 0 never shows.
struct CsvTileGrid
{
    int rows = 0;
    int cols = 0;
    // rows x cols texts.
    std::vector<std::vector<std::string>> cells;

    // The cells of one line (without its line ending); an empty line has none.
    static std::vector<std::string> CutLine(const std::string& line);

    // False when the file cannot be opened (the grid is then left empty). A carriage return before the
    // line feed is dropped; a blank line inside the file is a row of empty cells and blank lines at the
    // end are dropped; the first non-blank line gives the column count; a short line is padded with
    // empty cells and a long line's extra cells are ignored.
    static bool Read(const std::string& path, CsvTileGrid& grid);
};
} // namespace KestrelEngine
