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
    // False (status says why) when the file is unreadable or its size is outside the editor's limits.
    // Codes naming a tileset not in sheetsById are kept (and logged).
    static bool Read(const std::string& path, const std::map<int, std::string>& sheetsById, Layer& layer,
                     std::string& status);

private:
    static bool ReadCells(const std::vector<std::vector<std::string>>& rows, const std::string& path,
                          const std::map<int, std::string>& sheetsById, Layer& layer);
};
