#pragma once
#include "engine/core/CsvExtent.h"
#include <string>
#include <string_view>
#include <vector>

namespace KestrelEngine
{
// The text of a tile-layer CSV file as the game and the editor both read it. Other programs' habits that
// leave every cell unambiguous are read as the cells they hold: a UTF-8 byte order mark, spaces and
// quotes around a cell, CRLF or CR line ends. What would move or lose cells is refused whole: UTF-16
// or UTF-32 text, cells cut by another separator, rows of different lengths.
class CsvLayerText
{
public:
    struct Row
    {
        std::vector<std::string> cells;
        // The line ended with the "," after its last cell, as the editor ends every line.
        bool closed = false;
    };

    enum class Outcome
    {
        Read,
        NotOpened,
        OverLimits,
        Refused,
    };

    // Why a file is refused: at a line (counted from 1), or the whole file when line is 0.
    struct Refusal
    {
        int line = 0;
        std::string reason;
    };

    // "UTF-16" or "UTF-32" when the text starts as such text does, with or without a byte order mark;
    // null for anything else.
    static const char* WideEncoding(std::string_view start);
    // The cell a field holds: without the spaces and tabs around it, then without the quotes around that.
    static std::string CleanCell(std::string_view field);
    // The rows of UTF-8 text: a byte order mark is dropped, lines end at LF, CRLF or CR, blank lines at the
    // end are dropped and every cell is cleaned.
    static std::vector<Row> Rows(std::string_view text);
    // False (refusal says where and why) when a row is cut by another separator or holds another number of
    // cells than the first: reading it would move or lose cells.
    static bool CheckRows(const std::vector<Row>& rows, Refusal& refusal);

    // The rows of a file, measured against limits before anything is stored. rows is empty unless Read.
    static Outcome Read(const std::string& path, const CsvExtent::Limits& limits, std::vector<Row>& rows,
                        Refusal& refusal);
};
} // namespace KestrelEngine
