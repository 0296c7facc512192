#include "engine/core/CsvLayerText.h"
#include "engine/core/CsvSplitter.h"
#include "engine/core/DataFile.h"
#include <algorithm>

namespace KestrelEngine
{
namespace
{
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A character that separates cells in other programs' files; layers use only ",".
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

// Whole units of unitBytes bytes that hold one ASCII character other than NUL, its byte at low and the
// unit's other bytes zero.
std::size_t AsciiUnits(std::string_view text, std::size_t unitBytes, std::size_t low)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at + unitBytes <= text.size(); at += unitBytes)
    {
        bool ascii = true;
        for (std::size_t i = 0; i < unitBytes; ++i)
        {
            const auto byte = static_cast<unsigned char>(text[at + i]);
            ascii = ascii && (i == low ? byte != 0 && byte < 0x80 : byte == 0);
        }
        count += ascii ? 1 : 0;
    }
    return count;
}

// A layer's text is digits, commas and line ends: as wide text, at least half its units are ASCII
// characters in one byte order. Text with a stray NUL byte has one such unit at most.
bool MostlyAsciiUnits(std::string_view text, std::size_t unitBytes)
{
    const std::size_t units = text.size() / unitBytes;
    return units > 0 && (2 * AsciiUnits(text, unitBytes, 0) >= units ||
                         2 * AsciiUnits(text, unitBytes, unitBytes - 1) >= units);
}

// Every whole unit of four bytes is one code point (at most U+10FFFF) in one byte order, and one at least
// is below U+10000: two UTF-16 letters never make that, as the second would be a zero character.
bool LooksLikeUtf32(std::string_view text)
{
    const std::size_t units = text.size() / 4;
    const auto byte = [&text](std::size_t at)
    { return static_cast<unsigned>(static_cast<unsigned char>(text[at])); };
    const auto fits = [&](std::size_t top, std::size_t next)
    {
        bool low = false;
        for (std::size_t at = 0; at < units * 4; at += 4)
        {
            if (byte(at + top) != 0 || byte(at + next) > 0x10)
            {
                return false;
            }
            low = low || byte(at + next) == 0;
        }
        return low;
    };
    return (fits(3, 2) || fits(0, 1)) && MostlyAsciiUnits(text, 4);
}

// The line without the blanks and tabs that end it: they are no cell.
std::string_view TrimEnd(std::string_view line)
{
    const std::size_t last = line.find_last_not_of(" \t");
    return last == std::string_view::npos ? std::string_view() : line.substr(0, last + 1);
}

// A spreadsheet that quotes every cell writes the empty field after a line's last "," as "\"\"".
bool QuotedEmpty(const std::string& field)
{
    return field.find('"') != std::string::npos && CsvLayerText::CleanCell(field).empty();
}

// At most the first bytes of the file; false when it cannot be read. refused holds DataFile's reason when
// it refused the file (it is a pipe, not a regular file), empty otherwise.
bool ReadStart(const std::string& path, std::size_t bytes, std::string& text, std::string& refused)
{
    DataFile data(path, DataFile::kReaderBounded);
    std::istream& file = data.Stream();
    refused = data.Refused() ? data.Why() : std::string();
    if (!data.IsOpen())
    {
        return false;
    }
    text.assign(bytes, '\0');
    file.read(text.data(), static_cast<std::streamsize>(bytes));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return !file.bad();
}

} // namespace

std::string CsvLayerText::Refusal::Where() const
{
    if (line == 0)
    {
        return "";
    }
    return "line " + std::to_string(line) + (column != 0 ? ", column " + std::to_string(column) : "") + ": ";
}

const char* CsvLayerText::WideEncoding(std::string_view start)
{
    // A UTF-8 mark may stand before another program's own: the text after it is what counts.
    if (start.rfind(kByteOrderMark, 0) == 0)
    {
        start.remove_prefix(kByteOrderMark.size());
    }
    if (start.rfind(std::string_view("\xFF\xFE\0\0", 4), 0) == 0 ||
        start.rfind(std::string_view("\0\0\xFE\xFF", 4), 0) == 0)
    {
        return "UTF-32";
    }
    if (start.rfind("\xFF\xFE", 0) == 0 || start.rfind("\xFE\xFF", 0) == 0)
    {
        return "UTF-16";
    }
    // Without a mark: UTF-8 has no zero byte, while every ASCII character (a comma, a digit) of wide
    // text brings some, whatever letter the text starts with. One NUL byte alone makes no wide text.
    if (start.find('\0') == std::string_view::npos)
    {
        return nullptr;
    }
    if (LooksLikeUtf32(start))
    {
        return "UTF-32";
    }
    return MostlyAsciiUnits(start, 2) ? "UTF-16" : nullptr;
}

bool CsvLayerText::CheckNoNul(std::string_view text, Refusal& refusal)
{
    if (text.rfind(kByteOrderMark, 0) == 0)
    {
        text.remove_prefix(kByteOrderMark.size());
    }
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos)
    {
        return true;
    }
    // Lines end as CsvSplitter ends them; a column counts UTF-8 characters, not their bytes.
    refusal.line = 1;
    refusal.column = 1;
    for (std::size_t at = 0; at < nul; ++at)
    {
        const char c = text[at];
        if (c == '\n' || (c == '\r' && text[at + 1] != '\n'))
        {
            ++refusal.line;
            refusal.column = 1;
        }
        else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80)
        {
            ++refusal.column;
        }
    }
    refusal.reason = "a NUL byte, which layer text never holds";
    return false;
}

std::string CsvLayerText::CleanCell(std::string_view field)
{
    const std::size_t first = field.find_first_not_of(" \t");
    if (first == std::string_view::npos)
    {
        return "";
    }
    std::string_view cell = field.substr(first, field.find_last_not_of(" \t") - first + 1);
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
    {
        cell = cell.substr(1, cell.size() - 2);
    }
    return std::string(cell);
}

std::vector<CsvLayerText::Row> CsvLayerText::Rows(std::string_view text)
{
    if (text.rfind(kByteOrderMark, 0) == 0)
    {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<Row> rows;
    for (const std::string& full : CsvSplitter::Lines(text))
    {
        const std::string_view line = TrimEnd(full);
        Row row;
        if (!line.empty())
        {
            row.cells = CsvSplitter::Fields(line);
            row.closed = line.back() == ',' || (row.cells.size() > 1 && QuotedEmpty(row.cells.back()));
        }
        if (row.closed)
        {
            row.cells.pop_back();
        }
        for (std::string& cell : row.cells)
        {
            cell = CleanCell(cell);
        }
        rows.push_back(std::move(row));
    }
    // Lines of blanks at the end are no rows, as empty ones are not.
    while (!rows.empty() && rows.back().cells.empty() && !rows.back().closed)
    {
        rows.pop_back();
    }
    return rows;
}

bool CsvLayerText::CheckRows(const std::vector<Row>& rows, Refusal& refusal)
{
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        for (const std::string& cell : rows[r].cells)
        {
            if (const char* separator = OtherSeparator(cell))
            {
                refusal.line = static_cast<int>(r) + 1;
                refusal.reason = "cells separated by " + std::string(separator) + "; layers use \",\"";
                return false;
            }
        }
    }
    refusal = Refusal();
    return true;
}

std::string CsvLayerText::CellCounts(const std::vector<Row>& rows, std::size_t r)
{
    return std::to_string(rows[r].cells.size()) + " cells where line 1 has " +
           std::to_string(rows.front().cells.size());
}

std::string CsvLayerText::ShortRowNote(const std::vector<Row>& rows)
{
    for (std::size_t r = 1; r < rows.size(); ++r)
    {
        if (rows[r].cells.size() < rows.front().cells.size())
        {
            return "line " + std::to_string(r + 1) + " has " + CellCounts(rows, r) + "; the rest are empty";
        }
    }
    return "";
}

bool CsvLayerText::CheckNoLongerRow(const std::vector<Row>& rows, Refusal& refusal)
{
    for (std::size_t r = 1; r < rows.size(); ++r)
    {
        if (rows[r].cells.size() > rows.front().cells.size())
        {
            refusal.line = static_cast<int>(r) + 1;
            refusal.reason = CellCounts(rows, r);
            return false;
        }
    }
    return true;
}

CsvLayerText::Outcome CsvLayerText::Read(const std::string& path, const CsvExtent::Limits& limits,
                                         std::vector<Row>& rows, Refusal& refusal)
{
    rows.clear();
    refusal = Refusal();
    std::string start;
    std::string notData;
    if (!ReadStart(path, kSniffBytes, start, notData))
    {
        if (notData.empty())
        {
            return Outcome::NotOpened;
        }
        refusal.reason = notData;
        return Outcome::NotRegularFile;
    }
    // Wide text measures and splits as nonsense; it is named before it is measured.
    if (const char* wide = WideEncoding(start))
    {
        refusal.reason = std::string(wide) + " text; save it as UTF-8 or ASCII";
        return Outcome::Refused;
    }
    CsvExtent extent;
    if (!CsvExtent::Measure(path, limits, extent))
    {
        return Outcome::NotOpened;
    }
    if (!extent.withinLimits)
    {
        return extent.pastBytes ? Outcome::OverBytes : Outcome::OverLimits;
    }
    std::string text;
    if (!ReadStart(path, extent.textBytes, text, notData))
    {
        return Outcome::NotOpened;
    }
    if (!CheckNoNul(text, refusal))
    {
        return Outcome::Refused;
    }
    std::vector<Row> read = Rows(text);
    if (!CheckRows(read, refusal))
    {
        return Outcome::Refused;
    }
    rows = std::move(read);
    return Outcome::Read;
}
} // namespace KestrelEngine
