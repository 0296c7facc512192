#pragma once
#include "engine/core/CsvLayerText.h"
#include <cstddef>
#include <string>
#include <vector>

namespace KestrelEngine
{
// The cells of a tile-layer CSV file, read from the rows the editor reads (CsvLayerText: the same forms
// are read, the same are refused) and cut the way the stored levels were written for: cell 0 is empty and
// the line's first character is dropped, so "0,p,3_1_2," gives "", "", "p", "3_1_2", "" and the editor's
// column 0 never shows. Unlike the editor, a row may have the one cell more that a layer row keeps spare.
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

    // The cells of one row of the file: the cut of the line its cleaned cells make. A blank line has none.
    static std::vector<std::string> Cut(const CsvLayerText::Row& row);

    // False when the file cannot be opened, or is refused (one error names the file and the reason: past a
    // limit above, UTF-16 or UTF-32 text, a NUL byte, or the line whose cells another separator cuts or
    // whose cut has more than one cell beyond the first line's); the grid is then left empty. The first
    // line's cut gives the column count; a shorter line's missing cells are empty. A line with more cells
    // than the first: after a first line that ends with its ",", its next cell is read into the column
    // after that ","; what its cut has past the column count is not read. One warning names the first
    // short line, one the first longer line whose text was moved there or not read.
    static bool Read(const std::string& path, CsvTileGrid& grid);

private:
    // What became of row r (its cut, row) of a line longer than the first; "" when no text of it went
    // into the column after line 1's last "," or was left unread.
    static std::string LongerRowNote(const std::vector<CsvLayerText::Row>& lines, std::size_t r,
                                     const std::vector<std::string>& row, std::size_t width);
    // The rows cut, padded and trimmed to cols; false (one error) for a line that would lose cells.
    static bool FitRows(const std::string& path, const std::vector<CsvLayerText::Row>& lines,
                        CsvTileGrid& grid);
};
} // namespace KestrelEngine
