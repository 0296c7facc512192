#pragma once
#include "editor/EditorCell.h"
#include "engine/core/CsvLayerText.h"
#include <map>
#include <string>
#include <vector>

class EditorGrid;

// The grid saved as and loaded from a tile-layer CSV file: cell codes "0", "p...", "tileset_column_row".
class EditorCsvFile
{
public:
    // What a file gives: its size and the cells it paints (records without quads), in file order; a
    // refused file's first bad code.
    struct Layer
    {
        int width = 0;
        int height = 0;
        std::vector<EditorCell> painted;
        std::string badCode;
    };

    // "p0" for a named point, "0" for nothing, else "3_1_0".
    static std::string CellText(const EditorCell& cell);
    // Every cell text followed by ",", every row by a line feed.
    static std::string GridText(const EditorGrid& grid);
    // Written next to the target and renamed over it. status gets the line the "Attributes" window shows.
    static bool Save(const EditorGrid& grid, const std::string& path, std::string& status);
    // What the codes of a file are checked against: the listed sheets, all of columns x rows cells.
    struct Sheets
    {
        const std::map<int, std::string>& byId;
        int columns;
        int rows;
    };

    // False (status says why, layer untouched but for a bad code) when the file is unreadable or no
    // regular file (status: "...: it is a pipe, not a regular file"), its size is outside the editor's
    // limits (its bytes or its cells, named), it is refused as the game refuses it (CsvLayerText: UTF-16 or
    // UTF-32 text, a NUL byte, another separator), a row has more cells than the first, or a cell is no
    // code the editor can paint: a cell is read whole, as the game looks it up, so "3_1_7x" or a cell
    // outside the sheet is none (the line, column and text are named). A file past the limits is
    // not read further than where that shows. A byte order mark, spaces around cells, quoted cells, blanks
    // at a line's end and CR line ends are read as the game reads them; a row shorter than the first is
    // read at the first's width, its missing cells empty, and status says so. Codes naming a tileset not
    // listed are kept (and logged).
    static bool Read(const std::string& path, const Sheets& sheets, Layer& layer, std::string& status);

private:
    // unlisted receives the codes naming a tileset the sheets do not list (kept, and logged once read).
    static bool ReadCells(const std::vector<KestrelEngine::CsvLayerText::Row>& rows, const Sheets& sheets,
                          Layer& layer, std::vector<std::string>& unlisted,
                          KestrelEngine::CsvLayerText::Refusal& refusal);
    // False for a field that is not wholly a code on the sheets, spelt as CellText spells it; tilesetId 0
    // for "" and "0".
    static bool ReadCell(const std::string& field, const Sheets& sheets, EditorCell& cell);
    // status and the log name the file and why, and the line when the refusal is about one.
    static void RefuseText(const std::string& path, const KestrelEngine::CsvLayerText::Refusal& refusal,
                           std::string& status);
    static void Refuse(const std::string& path, const std::string& size, std::string& status);
};
