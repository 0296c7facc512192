#include "engine/physics/CsvTileGrid.h"
#include <fstream>

namespace KestrelEngine
{
std::vector<std::string> CsvTileGrid::CutLine(const std::string& line)
{
    std::vector<std::string> cells;
    if (line.empty())
    {
        return cells;
    }
    cells.emplace_back();
    std::size_t start = 1;
    while (start < line.size())
    {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string::npos)
        {
            break;
        }
        cells.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    cells.push_back(start < line.size() ? line.substr(start) : std::string());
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
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line))
    {
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty())
    {
        lines.pop_back();
    }
    for (const std::string& text : lines)
    {
        if (!text.empty())
        {
            grid.cols = static_cast<int>(CutLine(text).size());
            break;
        }
    }
    grid.rows = static_cast<int>(lines.size());
    grid.cells.reserve(lines.size());
    for (const std::string& text : lines)
    {
        std::vector<std::string> row = CutLine(text);
        row.resize(static_cast<std::size_t>(grid.cols));
        grid.cells.push_back(std::move(row));
    }
    return true;
}
} // namespace KestrelEngine
