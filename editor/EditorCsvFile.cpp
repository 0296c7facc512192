/*
 * Converts the editor's grid to and from the tile-layer CSV text. A save writes each cell's code
 * followed by a comma, one line per row. A load first applies CsvLayerText's shape and byte
 * limits, then EditorLimits' size limits, then parses every field into a fresh Layer. That Layer
 * replaces the caller's only if every field parses; each refusal sets status and logs an error.
 * ReadCell accepts a field only when CellText spells it back the same way, so a loaded file saves
 * back unchanged.
 */
#include "editor/EditorCsvFile.h"
#include "editor/EditorGrid.h"
#include "editor/EditorLimits.h"
#include "editor/TileLayerCsv.h"
#include "engine/core/DataFile.h"
#include "engine/core/DataWord.h"
#include "engine/core/Logging.h"
#include <charconv>
#include <utility>

using KestrelEngine::CsvLayerText;
using KestrelEngine::DataFile;
using KestrelEngine::EchoWord;
using KestrelEngine::LogError;
using KestrelEngine::LogWarning;

namespace
{
// A decimal number that is the whole of text: "7x" or "1\"\"" is none.
bool WholeNumber(const std::string& text, int& value)
{
    // from_chars takes no leading space or plus sign, and out-of-range numbers set errc. stop must
    // reach end, so "7x" fails.
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    return failure == std::errc() && stop == end;
}

// The column or row of a code: a whole number within 0..count - 1.
bool SheetIndex(const std::string& text, int count, int& index)
{
    int value = 0;
    // With count 8, "7" gives 7 while "8" and "-1" fail, leaving index untouched.
    if (!WholeNumber(text, value) || value < 0 || value >= count)
    {
        return false;
    }
    index = value;
    return true;
}
} // namespace

std::string EditorCsvFile::CellText(const EditorCell& cell)
{
    // A marker with no text writes "p", so it still reads back as a marker.
    if (cell.tilesetId == -1)
    {
        return cell.marker.empty() ? std::string("p") : cell.marker;
    }
    if (cell.tileColumn == -1 && cell.tileRow == -1)
    {
        return "0";
    }
    // For example, tileset 3, column 1, row 7 writes "3_1_7".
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
            // Where Cell gives null, the field is "0"; every field, the row's last too, is
            // followed by a comma.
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

// size comes as text, so both "over N x N" and "W x H" fit the same message.
void EditorCsvFile::Refuse(const std::string& path, const std::string& size, std::string& status)
{
    status = "Not loaded: " + path + " is " + size + " cells; the editor takes 1 to " +
             std::to_string(EditorLimits::kMaxGridSide) + " a side and at most " +
             std::to_string(EditorLimits::kMaxGridCells) + " cells";
    LogError("Tile-map editor: \"" + path + "\" refused: " + size + " cells");
}

void EditorCsvFile::RefuseText(const std::string& path, const CsvLayerText::Refusal& refusal,
                               std::string& status)
{
    const std::string where = refusal.Where();
    // With an empty Where the status reads "<path> is <reason>", otherwise "<path>,
    // <where><reason>".
    status = "Not loaded: " + path + (where.empty() ? " is " : ", " + where) + refusal.reason;
    LogError("Tile-map editor: \"" + path + "\" refused: " + where + refusal.reason);
}

bool EditorCsvFile::Read(const std::string& path, const Sheets& sheets, Layer& layer, std::string& status)
{
    // Measured first: a file of commas or line feeds is refused before a field of it is stored.
    std::vector<CsvLayerText::Row> rows;
    CsvLayerText::Refusal refusal;
    switch (CsvLayerText::Read(
        path, {EditorLimits::kMaxGridSide, EditorLimits::kMaxGridSide + 1, EditorLimits::kMaxFileBytes}, rows,
        refusal))
    {
    case CsvLayerText::Outcome::Read:
        break;
    case CsvLayerText::Outcome::NotRegularFile:
        // DataFile's line has said it already.
        status = "Not loaded: " + path + ": " + refusal.reason;
        return false;
    case CsvLayerText::Outcome::NotOpened:
        status = "Could not read " + path;
        LogError("Tile-map editor: cannot read \"" + path + "\"");
        return false;
    case CsvLayerText::Outcome::OverLimits:
        Refuse(path,
               "over " + std::to_string(EditorLimits::kMaxGridSide) + " x " +
                   std::to_string(EditorLimits::kMaxGridSide),
               status);
        return false;
    case CsvLayerText::Outcome::OverBytes:
        // The reason is written here, naming the byte cap, before the shared refusal message.
        refusal.reason = "over " + DataFile::SizeText(EditorLimits::kMaxFileBytes) +
                         "; the editor takes layer files of at most that";
        RefuseText(path, refusal, status);
        return false;
    case CsvLayerText::Outcome::Refused:
        RefuseText(path, refusal, status);
        return false;
    }
    if (!CsvLayerText::CheckNoLongerRow(rows, refusal))
    {
        RefuseText(path, refusal, status);
        return false;
    }
    const int height = static_cast<int>(rows.size());
    const int width = rows.empty() ? 0 : static_cast<int>(rows.front().cells.size());
    // An empty file gives 0 x 0 and is refused. The product is checked separately, so two sides
    // each within the limit can still exceed the cell cap.
    if (width < 1 || height < 1 || width > EditorLimits::kMaxGridSide ||
        height > EditorLimits::kMaxGridSide || width * height > EditorLimits::kMaxGridCells)
    {
        Refuse(path, std::to_string(width) + " x " + std::to_string(height), status);
        return false;
    }
    Layer read;
    read.width = width;
    read.height = height;
    // A cell that is no code would be lost by a save: nothing of the file is taken.
    std::vector<std::string> unlisted;
    if (!ReadCells(rows, sheets, read, unlisted, refusal))
    {
        // Only badCode reaches the caller's layer; the rest of it stays as it was.
        layer.badCode = read.badCode;
        RefuseText(path, refusal, status);
        return false;
    }
    // Codes naming unlisted tilesets are kept in the layer and only logged.
    for (const std::string& code : unlisted)
    {
        LogError("Tile-map editor: \"" + path + "\": tile code \"" + EchoWord(code) + "\" names tileset " +
                 std::to_string(TileLayerCsv::LeadingNumber(code)) +
                 ", which \"MapTilesetData.txt\" does not list");
    }
    // The caller's layer is replaced only here, after every check has passed.
    layer = std::move(read);
    status = "Loaded " + path;
    // A short-row note is added to the success status and logged as a warning, not an error.
    if (const std::string note = CsvLayerText::ShortRowNote(rows); !note.empty())
    {
        status += "; " + note;
        LogWarning("Tile-map editor: \"" + path + "\": " + note);
    }
    return true;
}

bool EditorCsvFile::ReadCells(const std::vector<CsvLayerText::Row>& rows, const Sheets& sheets, Layer& layer,
                              std::vector<std::string>& unlisted, CsvLayerText::Refusal& refusal)
{
    for (int r = 0; r < layer.height; ++r)
    {
        const std::vector<std::string>& fields = rows[static_cast<size_t>(r)].cells;
        // A short row's missing cells are empty: no tile.
        for (int c = 0; c < layer.width && c < static_cast<int>(fields.size()); ++c)
        {
            const std::string& field = fields[static_cast<size_t>(c)];
            EditorCell cell;
            cell.column = c;
            cell.row = r;
            if (!ReadCell(field, sheets, cell))
            {
                layer.badCode = field;
                refusal.line = r + 1;
                refusal.column = c + 1;
                refusal.reason = "bad tile code \"" + EchoWord(field) + "\"";
                return false;
            }
            // Blank cells are not stored; painted holds only tiles and markers.
            if (cell.tilesetId == 0)
            {
                continue;
            }
            if (cell.tilesetId != -1 && sheets.byId.find(cell.tilesetId) == sheets.byId.end())
            {
                unlisted.push_back(field);
            }
            layer.painted.push_back(cell);
        }
    }
    return true;
}

bool EditorCsvFile::ReadCell(const std::string& field, const Sheets& sheets, EditorCell& cell)
{
    // Any field starting with 'p' is a marker kept as written. Its column and row of 0 mean it is
    // not "nothing painted".
    if (!field.empty() && field.front() == 'p')
    {
        cell.tilesetId = -1;
        cell.marker = field;
        cell.tileColumn = 0;
        cell.tileRow = 0;
        return true;
    }
    if (field.empty() || field == "0")
    {
        cell.tilesetId = 0;
        return true;
    }
    // The game looks a code up whole: "3_1_7x", "03_1_7" or "0_1_2" names no tile, so it is no code here.
    // Every id but 0 (no tile) and -1 (the spawn marker's) names a tileset.
    const std::vector<std::string> pieces = TileLayerCsv::Split(field, '_');
    int tileset = 0;
    if (pieces.size() != 3 || !WholeNumber(pieces[0], tileset) || tileset == 0 || tileset == -1 ||
        !SheetIndex(pieces[1], sheets.columns, cell.tileColumn) ||
        !SheetIndex(pieces[2], sheets.rows, cell.tileRow))
    {
        return false;
    }
    cell.tilesetId = tileset;
    // Only the code's own spelling: a leading zero or "-0" is another word to the game.
    return CellText(cell) == field;
}
