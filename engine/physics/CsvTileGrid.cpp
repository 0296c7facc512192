/*
 * Loads a tile-layer CSV file into a grid of text cells. CsvLayerText reads and checks the lines;
 * Cut then gives each line a leading empty cell and drops the line's first character; the first
 * line's cut fixes the column count. Read refuses the file past the row, column, cell and byte
 * limits. FitRows pads or trims every row to the column count and logs at most one short-row
 * warning and one longer-row warning. On any refusal the grid is reset to empty.
 */
#include "engine/physics/CsvTileGrid.h"
#include "engine/core/DataFile.h"
#include "engine/core/Logging.h"

namespace KestrelEngine
{
namespace
{
void Refuse(const std::string& path, const std::string& why)
{
    LogError("Tile layer \"" + path + "\" refused: " + why);
}
} // namespace

std::vector<std::string> CsvTileGrid::Cut(const CsvLayerText::Row& row)
{
    // Assuming the cells come without the separators, a line ending in a separator gets one more
    // empty cell: "0,p,3_1_2," cuts to "", "", "p", "3_1_2", "".
    std::vector<std::string> cells = row.cells;
    if (row.closed)
    {
        cells.emplace_back();
    }
    // A blank line yields no cells, and FitRows later pads it to an all-empty row.
    if (cells.empty())
    {
        return {};
    }
    // The line's first character: the first cell's, or the "," after an empty first cell.
    if (cells.front().empty())
    {
        cells.erase(cells.begin());
    }
    else
    {
        cells.front().erase(0, 1);
    }
    // Cell 0 is always empty.
    cells.insert(cells.begin(), std::string());
    return cells;
}

std::string CsvTileGrid::LongerRowNote(const std::vector<CsvLayerText::Row>& lines, std::size_t r,
                                       const std::vector<std::string>& row, std::size_t width)
{
    // With line 1 closed, its cut ends in the empty cell after its last ",": a longer row's next cell
    // lands in that column. What lies past the width is not read.
    const bool intoSpare =
        lines.front().closed && width > 0 && row.size() >= width && !row[width - 1].empty();
    // Text in a cell past the width would be dropped by the resize in FitRows.
    const bool dropped = row.size() > width && !row.back().empty();
    if (!intoSpare && !dropped)
    {
        return "";
    }
    const std::string spare = "read into the column after line 1's last \",\"";
    const std::string fate = !dropped    ? "its last is " + spare
                             : intoSpare ? "one more is " + spare + " and its last is not read"
                                         : "its last is not read";
    // The note is one line numbered from 1, with its cell counts from CsvLayerText.
    return "line " + std::to_string(r + 1) + " has " + CsvLayerText::CellCounts(lines, r) + "; " + fate;
}

bool CsvTileGrid::FitRows(const std::string& path, const std::vector<CsvLayerText::Row>& lines,
                          CsvTileGrid& grid)
{
    const auto width = static_cast<std::size_t>(grid.cols);
    std::string longer;
    grid.cells.reserve(lines.size());
    for (std::size_t r = 0; r < lines.size(); ++r)
    {
        std::vector<std::string> row = Cut(lines[r]);
        // One cell past the first line's count is the row's spare, never read; more would be lost.
        if (row.size() > width + 1)
        {
            Refuse(path, "line " + std::to_string(r + 1) + ": " + CsvLayerText::CellCounts(lines, r));
            return false;
        }
        // Only the first longer row is reported.
        if (longer.empty())
        {
            longer = LongerRowNote(lines, r, row, width);
        }
        // Resizing pads short rows with empty cells and cuts off the spare cell.
        row.resize(width);
        grid.cells.push_back(std::move(row));
    }
    for (const std::string& note : {CsvLayerText::ShortRowNote(lines), longer})
    {
        if (!note.empty())
        {
            LogWarning("Tile layer \"" + path + "\": " + note);
        }
    }
    return true;
}

bool CsvTileGrid::Read(const std::string& path, CsvTileGrid& grid)
{
    // Resetting first means every early return leaves an empty grid.
    grid = CsvTileGrid();
    std::vector<CsvLayerText::Row> lines;
    CsvLayerText::Refusal refusal;
    // A line of n fields cuts into n + 1 cells.
    switch (CsvLayerText::Read(path, {kMaxRows, kMaxColumns - 1, kMaxFileBytes}, lines, refusal))
    {
    case CsvLayerText::Outcome::Read:
        break;
    case CsvLayerText::Outcome::NotOpened:
    case CsvLayerText::Outcome::NotRegularFile:
        return false;
    case CsvLayerText::Outcome::OverLimits:
        Refuse(path,
               "over " + std::to_string(kMaxRows) + " rows or " + std::to_string(kMaxColumns) + " columns");
        return false;
    case CsvLayerText::Outcome::OverBytes:
        Refuse(path, "over " + DataFile::SizeText(kMaxFileBytes));
        return false;
    case CsvLayerText::Outcome::Refused:
        Refuse(path, refusal.Where() + refusal.reason);
        return false;
    }
    grid.rows = static_cast<int>(lines.size());
    grid.cols = lines.empty() ? 0 : static_cast<int>(Cut(lines.front()).size());
    // Rows and columns can each pass their own limits and still exceed the cells limit: 500 rows
    // of 100 columns make 50000, over 41000.
    if (grid.rows * grid.cols > kMaxCells)
    {
        Refuse(path, std::to_string(grid.rows) + " x " + std::to_string(grid.cols) + " cells, over " +
                         std::to_string(kMaxCells));
        grid = CsvTileGrid();
        return false;
    }
    if (!FitRows(path, lines, grid))
    {
        grid = CsvTileGrid();
        return false;
    }
    return true;
}
} // namespace KestrelEngine
