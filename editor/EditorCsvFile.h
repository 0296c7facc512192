#pragma once
#include "editor/EditorCell.h"
#include <map>
#include <string>
#include <vector>

class EditorGrid;

// The grid saved as and loaded from a tile-layer CSV file: cell codes "0", "p...", "tileset_column_row".
class EditorCsvFile
{
public:
    // What a file gives: its size and the cells it paints (records without quads), in file order up to a
    // bad code, which ends the read.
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

    // False (status says why) when the file is unreadable, its size is outside the editor's limits or its
    // rows are ambiguous (another separator, rows of different lengths); a file past the limits is not
    // read further than where that shows. A byte order mark, spaces around cells and quoted cells are
    // read as what they hold. Codes naming a tileset not listed are
    // kept (and logged); a cell outside the sheet is a bad code.
    static bool Read(const std::string& path, const Sheets& sheets, Layer& layer, std::string& status);

private:
    static bool ReadText(const std::string& path, std::string& text, std::string& status);
    static bool ReadCells(const std::vector<std::vector<std::string>>& rows, const std::string& path,
                          const Sheets& sheets, Layer& layer);
    // False (status and the log name the file, the line and what is wrong) when a row is cut by another
    // separator or holds another number of cells than the first: reading it would move or lose cells.
    static bool CheckRows(const std::vector<std::vector<std::string>>& rows, const std::string& path,
                          std::string& status);
    static void Refuse(const std::string& path, const std::string& size, std::string& status);
};
