#include "editor/EditorCsvFile.h"
#include "editor/EditorGrid.h"
#include "editor/EditorLimits.h"
#include "editor/TileLayerCsv.h"
#include "engine/core/CsvExtent.h"
#include "engine/core/DataWord.h"
#include "engine/core/Logging.h"
#include <algorithm>
#include <charconv>

using KestrelEngine::EchoWord;
using KestrelEngine::LogError;

namespace
{
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The column or row of a code: a number at the start of text that lies within 0..count - 1.
bool SheetIndex(const std::string& text, int count, int& index)
{
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || value < 0 || value >= count)
    {
        return false;
    }
    index = value;
    return true;
}

// Other programs' habits that leave a code unambiguous: spaces around a cell and quotes around it.
std::string CleanCell(const std::string& field)
{
    const std::size_t first = field.find_first_not_of(" \t");
    if (first == std::string::npos)
    {
        return "";
    }
    std::string cell = field.substr(first, field.find_last_not_of(" \t") - first + 1);
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
    {
        cell = cell.substr(1, cell.size() - 2);
    }
    return cell;
}

// A character that separates cells in other programs' files; the editor's files use only ",".
const char* OtherSeparator(const std::string& cell)
{
    if (cell.find(';') != std::string::npos)
    {
        return "\";\"";
    }
    if (cell.find('\t') != std::string::npos)
    {
        return "tabs";
    }
    return nullptr;
}

// "", "0" or a code of tileset 0, which the game reads as no tile.
bool EmptyCell(const std::string& cell)
{
    const std::size_t digits = std::min(cell.find_first_not_of("0123456789"), cell.size());
    return cell.find_first_not_of('0') >= digits && (digits > 0 || cell.empty());
}
} // namespace

std::string EditorCsvFile::CellText(const EditorCell& cell)
{
    if (cell.tilesetId == -1)
    {
        return cell.marker.empty() ? std::string("p") : cell.marker;
    }
    if (cell.tileColumn == -1 && cell.tileRow == -1)
    {
        return "0";
    }
    return std::to_string(cell.tilesetId) + "_" + std::to_string(cell.tileColumn) + "_" +
           std::to_string(cell.tileRow);
}

std::string EditorCsvFile::GridText(const EditorGrid& grid)
{
    std::string text;
    for (int r = 0; r < grid.Height(); ++r)
    {
        for (int c = 0; c < grid.Width(); ++c)
        {
            const EditorCell* cell = grid.Cell(c, r);
            text += (cell != nullptr ? CellText(*cell) : std::string("0")) + ",";
        }
        text += "\n";
    }
    return text;
}

bool EditorCsvFile::Save(const EditorGrid& grid, const std::string& path, std::string& status)
{
    std::string failure;
    if (!TileLayerCsv::WriteFileReplacing(path, GridText(grid), failure))
    {
        status = "Could not save " + path + ": " + failure;
        LogError("Tile-map editor: cannot save \"" + path + "\": " + failure);
        return false;
    }
    status = "Saved " + path;
    return true;
}

void EditorCsvFile::Refuse(const std::string& path, const std::string& size, std::string& status)
{
    status = "Not loaded: " + path + " is " + size + " cells; the editor takes 1 to " +
             std::to_string(EditorLimits::kMaxGridSide) + " a side and at most " +
             std::to_string(EditorLimits::kMaxGridCells) + " cells";
    LogError("Tile-map editor: \"" + path + "\" refused: " + size + " cells");
}

bool EditorCsvFile::ReadText(const std::string& path, std::string& text, std::string& status)
{
    // Measured first: a file of commas or line feeds is refused before a field of it is stored.
    KestrelEngine::CsvExtent extent;
    const bool opened = KestrelEngine::CsvExtent::Measure(
        path, {EditorLimits::kMaxGridSide, EditorLimits::kMaxGridSide + 1, EditorLimits::kMaxFileBytes},
        extent);
    if (opened && !extent.withinLimits)
    {
        Refuse(path,
               "over " + std::to_string(EditorLimits::kMaxGridSide) + " x " +
                   std::to_string(EditorLimits::kMaxGridSide),
               status);
        return false;
    }
    if (!opened || !TileLayerCsv::ReadFile(path, extent.textBytes, text))
    {
        status = "Could not read " + path;
        LogError("Tile-map editor: cannot read \"" + path + "\"");
        return false;
    }
    // A byte order mark, as some editors write, is not part of the first cell.
    if (text.rfind(kByteOrderMark, 0) == 0)
    {
        text.erase(0, kByteOrderMark.size());
    }
    return true;
}

bool EditorCsvFile::Read(const std::string& path, const Sheets& sheets, Layer& layer, std::string& status)
{
    std::string text;
    if (!ReadText(path, text, status))
    {
        return false;
    }
    std::vector<std::vector<std::string>> rows = TileLayerCsv::ParseFields(text);
    for (std::vector<std::string>& fields : rows)
    {
        std::transform(fields.begin(), fields.end(), fields.begin(), CleanCell);
    }
    const int height = static_cast<int>(rows.size());
    const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    if (width < 1 || height < 1 || width > EditorLimits::kMaxGridSide ||
        height > EditorLimits::kMaxGridSide || width * height > EditorLimits::kMaxGridCells)
    {
        Refuse(path, std::to_string(width) + " x " + std::to_string(height), status);
        return false;
    }
    if (!CheckRows(rows, path, status))
    {
        return false;
    }
    layer = Layer();
    layer.width = width;
    layer.height = height;
    status = "Loaded " + path;
    if (!ReadCells(rows, path, sheets, layer))
    {
        status = "Loaded " + path + " up to the bad code \"" + layer.badCode + "\"";
    }
    return true;
}

bool EditorCsvFile::ReadCells(const std::vector<std::vector<std::string>>& rows, const std::string& path,
                              const Sheets& sheets, Layer& layer)
{
    for (int r = 0; r < layer.height; ++r)
    {
        const std::vector<std::string>& fields = rows[static_cast<size_t>(r)];
        for (int c = 0; c < layer.width; ++c)
        {
            const std::string& field = fields[static_cast<size_t>(c)];
            EditorCell cell;
            cell.column = c;
            cell.row = r;
            if (!field.empty() && field.front() == 'p')
            {
                cell.tilesetId = -1;
                cell.marker = field;
                cell.tileColumn = 0;
                cell.tileRow = 0;
                layer.painted.push_back(cell);
                continue;
            }
            if (EmptyCell(field))
            {
                continue;
            }
            // Every id but 0 (no tile, or no number) and -1 (the spawn marker's) names a tileset.
            const int tileset = TileLayerCsv::LeadingNumber(field);
            const std::vector<std::string> pieces = TileLayerCsv::Split(field, '_');
            if (pieces.size() < 3 || tileset == 0 || tileset == -1 ||
                !SheetIndex(pieces[1], sheets.columns, cell.tileColumn) ||
                !SheetIndex(pieces[2], sheets.rows, cell.tileRow))
            {
                layer.badCode = field;
                LogError("Tile-map editor: \"" + path + "\": bad tile code \"" + EchoWord(field) +
                         "\"; the rest is not read");
                return false;
            }
            if (sheets.byId.find(tileset) == sheets.byId.end())
            {
                LogError("Tile-map editor: \"" + path + "\": tile code \"" + EchoWord(field) +
                         "\" names tileset " + std::to_string(tileset) +
                         ", which \"MapTilesetData.txt\" does not list");
            }
            cell.tilesetId = tileset;
            layer.painted.push_back(cell);
        }
    }
    return true;
}

bool EditorCsvFile::CheckRows(const std::vector<std::vector<std::string>>& rows, const std::string& path,
                              std::string& status)
{
    const std::size_t width = rows.front().size();
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        std::string problem;
        for (const std::string& cell : rows[r])
        {
            if (const char* separator = OtherSeparator(cell))
            {
                problem = "cells separated by " + std::string(separator) + "; the editor reads \",\"";
                break;
            }
        }
        if (problem.empty() && rows[r].size() != width)
        {
            problem = std::to_string(rows[r].size()) + " cells where line 1 has " + std::to_string(width);
        }
        if (!problem.empty())
        {
            const std::string where = ", line " + std::to_string(r + 1) + ": " + problem;
            status = "Not loaded: " + path + where;
            LogError("Tile-map editor: \"" + path + "\" refused" + where);
            return false;
        }
    }
    return true;
}
