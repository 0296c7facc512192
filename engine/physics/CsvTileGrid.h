#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace KestrelEngine
{
// The cells of a tile-layer CSV file. Every line is cut the way the stored levels were written for:
// cell 0 is empty and the line's first character is dropped, so "0,p,3_1_2," gives "", "", "p",
// "3_1_2", "" and the editor's column 0 never shows.
struct CsvTileGrid
{
    // Every layer the editor can write (500 a side, 40,000 fields) with the two columns the cut adds;
    // anything larger is refused before it is split.
    static constexpr int kMaxRows = 500;
    static constexpr int kMaxColumns = 500 + 2;
    static constexpr int kMaxCells = 40000 + 2 * kMaxRows;
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    int rows = 0;
    int cols = 0;
    // rows x cols texts.
    std::vector<std::vector<std::string>> cells;

    // The cells of one line (without its line ending); an empty line has none.
    static std::vector<std::string> CutLine(const std::string& line);

    // False when the file cannot be opened, or is past a limit above (one error names the file); the
    // grid is then left empty. A carriage return before the line feed is dropped; a blank line inside
    // the file is a row of "0" cells and blank lines at the end are dropped; the first non-blank line
    // gives the column count; a short line is padded with "0" cells (no tile, not solid) and a long
    // line's extra cells are ignored.
    static bool Read(const std::string& path, CsvTileGrid& grid);
};
} // namespace KestrelEngine
