#pragma once
#include "engine/core/CsvExtent.h"
#include <string>
#include <string_view>
#include <vector>

namespace KestrelEngine
{
// The text of a tile-layer CSV file as the game and the editor both read it. Other programs' habits that
// leave every cell unambiguous are read as the cells they hold: a UTF-8 byte order mark, spaces and
// quotes around a cell, blanks after a line's last ",", a quoted empty last cell, CRLF or CR line ends.
// What would move or lose cells is refused whole: UTF-16 or UTF-32 text, a NUL byte, cells cut by another
// separator.
// How rows of other lengths than the first are read is each reader's business.
class CsvLayerText
{
public:
    struct Row
    {
        std::vector<std::string> cells;
        // The line ended with the "," after its last cell, as the editor ends every line (or with the
        // quoted empty cell a spreadsheet writes for it).
        bool closed = false;
    };

    enum class Outcome
    {
        Read,
        NotOpened,
        // A pipe, a device or a folder at the name: DataFile has said so in its one line; the refusal's
        // reason is "it is a pipe, not a regular file".
        NotRegularFile,
        // Past the line or field limit.
        OverLimits,
        // Past the byte limit, the lines and fields seen up to there within theirs.
        OverBytes,
        Refused,
    };

    // Why a file is refused: at a line (counted from 1; a column of it too when column is not 0), or the
    // whole file when line is 0.
    struct Refusal
    {
        int line = 0;
        int column = 0;
        std::string reason;

        // "line 2, column 3: " or "line 2: ", "" for the whole file.
        std::string Where() const;
    };

    // "UTF-16" or "UTF-32" when the text starts as such text does: its byte order mark (after a UTF-8
    // one too), or, without one, at least half its code units ASCII characters in one byte order (the
    // zero bytes beside every digit and comma); null for anything else, a stray NUL byte too.
    static const char* WideEncoding(std::string_view start);
    // How many bytes of a file's start WideEncoding looks at.
    static constexpr std::size_t kSniffBytes = 512;
    // The cell a field holds: without the spaces and tabs around it, then without the quotes around that.
    static std::string CleanCell(std::string_view field);
    // The rows of UTF-8 text: a byte order mark is dropped, lines end at LF, CRLF or CR, blanks and tabs at
    // a line's end are dropped, lines left blank at the end are dropped and every cell is cleaned.
    static std::vector<Row> Rows(std::string_view text);
    // False (refusal gives its line and column, in characters from 1) when the text holds a NUL byte.
    static bool CheckNoNul(std::string_view text, Refusal& refusal);
    // False (refusal says where and why) when a row is cut by another separator: reading it would move
    // cells.
    static bool CheckRows(const std::vector<Row>& rows, Refusal& refusal);
    // "line 4 has 104 cells where line 1 has 105; the rest are empty" for the first row shorter than the
    // first, "" when there is none.
    static std::string ShortRowNote(const std::vector<Row>& rows);
    // False (refusal names the line and both counts) when a row has more cells than the first.
    static bool CheckNoLongerRow(const std::vector<Row>& rows, Refusal& refusal);
    // "6 cells where line 1 has 2" for row r.
    static std::string CellCounts(const std::vector<Row>& rows, std::size_t r);

    // The rows of a file, measured against limits before anything is stored. rows is empty unless Read.
    static Outcome Read(const std::string& path, const CsvExtent::Limits& limits, std::vector<Row>& rows,
                        Refusal& refusal);
};
} // namespace KestrelEngine
