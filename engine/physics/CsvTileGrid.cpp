#include "engine/physics/CsvTileGrid.h"
#include "engine/core/CsvSplitter.h"
#include <fstream>
#include <sstream>

namespace KestrelEngine
{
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
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
    {
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const std::vector<std::string> lines = CsvSplitter::Lines(text.str());
    for (const std::string& line : lines)
    {
        if (!line.empty())
        {
            grid.cols = static_cast<int>(CutLine(line).size());
            break;
        }
    }
    grid.rows = static_cast<int>(lines.size());
    grid.cells.reserve(lines.size());
    for (const std::string& line : lines)
    {
        std::vector<std::string> row = CutLine(line);
        row.resize(static_cast<std::size_t>(grid.cols));
        grid.cells.push_back(std::move(row));
    }
    return true;
}
} // namespace KestrelEngine
