#include "engine/core/CsvLayerText.h"
#include "engine/core/CsvSplitter.h"
#include "engine/core/DataFile.h"
#include <array>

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

// At most the first bytes of the file; false when it cannot be read.
bool ReadStart(const std::string& path, std::size_t bytes, std::string& text)
{
    DataFile data(path, DataFile::kReaderBounded);
    std::istream& file = data.Stream();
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

const char* CsvLayerText::WideEncoding(std::string_view start)
{
    // The byte order marks, then the zero bytes that ASCII characters leave in wide text.
    const auto zero = [&start](std::size_t at) { return at < start.size() && start[at] == '\0'; };
    if (start.rfind(std::string_view("\xFF\xFE\0\0", 4), 0) == 0 ||
        start.rfind(std::string_view("\0\0\xFE\xFF", 4), 0) == 0)
    {
        return "UTF-32";
    }
    if (start.rfind("\xFF\xFE", 0) == 0 || start.rfind("\xFE\xFF", 0) == 0)
    {
        return "UTF-16";
    }
    if (start.size() >= 4 && zero(1) && zero(2) && zero(0) != zero(3))
    {
        return "UTF-32";
    }
    if (start.size() >= 2 && zero(0) != zero(1))
    {
        return "UTF-16";
    }
    return nullptr;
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
    for (const std::string& line : CsvSplitter::Lines(text))
    {
        Row row;
        if (!line.empty())
        {
            row.cells = CsvSplitter::Fields(line);
            row.closed = line.back() == ',';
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
    return rows;
}

bool CsvLayerText::CheckRows(const std::vector<Row>& rows, Refusal& refusal)
{
    const std::size_t width = rows.empty() ? 0 : rows.front().cells.size();
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        const std::vector<std::string>& cells = rows[r].cells;
        refusal.line = static_cast<int>(r) + 1;
        for (const std::string& cell : cells)
        {
            if (const char* separator = OtherSeparator(cell))
            {
                refusal.reason = "cells separated by " + std::string(separator) + "; layers use \",\"";
                return false;
            }
        }
        if (cells.size() != width)
        {
            refusal.reason =
                std::to_string(cells.size()) + " cells where line 1 has " + std::to_string(width);
            return false;
        }
    }
    refusal = Refusal();
    return true;
}

CsvLayerText::Outcome CsvLayerText::Read(const std::string& path, const CsvExtent::Limits& limits,
                                         std::vector<Row>& rows, Refusal& refusal)
{
    rows.clear();
    refusal = Refusal();
    std::string start;
    if (!ReadStart(path, 4, start))
    {
        return Outcome::NotOpened;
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
        return Outcome::OverLimits;
    }
    std::string text;
    if (!ReadStart(path, extent.textBytes, text))
    {
        return Outcome::NotOpened;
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
