#include "engine/physics/CsvTileGrid.h"
#include "engine/core/CsvExtent.h"
#include "engine/core/CsvSplitter.h"
#include "engine/core/Logging.h"
#include <fstream>

namespace KestrelEngine
{
namespace
{
void Refuse(const std::string& path, const std::string& why)
{
    LogError("Tile layer \"" + path + "\" refused: " + why);
}

// The first bytes of the file: the measured text without the blank lines after it.
std::string ReadStart(const std::string& path, std::size_t bytes)
{
    std::ifstream file(path, std::ios::binary);
    std::string text(bytes, '\0');
    file.read(text.data(), static_cast<std::streamsize>(bytes));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}
} // namespace

std::vector<std::string> CsvTileGrid::CutLine(const std::string& line)
{
    if (line.empty())
    {
        return {};
    }
    std::vector<std::string> cells{std::string()};
    for (std::string& field : CsvSplitter::Fields(std::string_view(line).substr(1)))
    {
        cells.push_back(std::move(field));
    }
    return cells;
}

bool CsvTileGrid::Read(const std::string& path, CsvTileGrid& grid)
{
    grid = CsvTileGrid();
    CsvExtent extent;
    // A line of n fields cuts into n + 1 cells.
    if (!CsvExtent::Measure(path, {kMaxRows, kMaxColumns - 1, kMaxFileBytes}, extent))
    {
        return false;
    }
    if (!extent.withinLimits)
    {
        Refuse(path, "over " + std::to_string(kMaxRows) + " rows, " + std::to_string(kMaxColumns) +
                         " columns or " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB");
        return false;
    }
    const std::vector<std::string> lines = CsvSplitter::Lines(ReadStart(path, extent.textBytes));
    for (const std::string& line : lines)
    {
        if (!line.empty())
        {
            grid.cols = static_cast<int>(CutLine(line).size());
            break;
        }
    }
    grid.rows = static_cast<int>(lines.size());
    if (grid.rows * grid.cols > kMaxCells)
    {
        Refuse(path, std::to_string(grid.rows) + " x " + std::to_string(grid.cols) + " cells, over " +
                         std::to_string(kMaxCells));
        grid = CsvTileGrid();
        return false;
    }
    grid.cells.reserve(lines.size());
    for (const std::string& line : lines)
    {
        std::vector<std::string> row = CutLine(line);
        row.resize(static_cast<std::size_t>(grid.cols), "0");
        grid.cells.push_back(std::move(row));
    }
    return true;
}
} // namespace KestrelEngine
