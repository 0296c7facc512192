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

    // False (status says why) when the file is unreadable, its size is outside the editor's limits or it
    // is refused as the game refuses it (CsvLayerText: UTF-16 or UTF-32 text, another separator, rows of
    // different lengths); a file past the limits is not read further than where that shows. A byte order
    // mark, spaces around cells, quoted cells and CR line ends are read as the game reads them. Codes
    // naming a tileset not listed are kept (and logged); a cell outside the sheet is a bad code.
    static bool Read(const std::string& path, const Sheets& sheets, Layer& layer, std::string& status);

private:
    static bool ReadCells(const std::vector<KestrelEngine::CsvLayerText::Row>& rows, const std::string& path,
                          const Sheets& sheets, Layer& layer);
    // status and the log name the file and why, and the line when the refusal is about one.
    static void RefuseText(const std::string& path, const KestrelEngine::CsvLayerText::Refusal& refusal,
                           std::string& status);
    static void Refuse(const std::string& path, const std::string& size, std::string& status);
};
