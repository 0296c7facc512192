#include "engine/core/CsvExtent.h"
#include "engine/core/DataFile.h"
#include <algorithm>
#include <array>

namespace KestrelEngine
{
namespace
{
// The line being read: its commas, and whether anything but blanks and tabs is on it.
struct LineState
{
    int commas = 0;
    std::size_t chars = 0;

    bool Blank() const { return chars == 0; }
};

class Measurer
{
public:
    Measurer(const CsvExtent::Limits& limits, CsvExtent& extent) : limits(limits), extent(extent) {}

    // False once a limit is passed. A line ends at a line feed, a carriage return and a line feed, or a
    // carriage return alone.
    bool Take(char c)
    {
        if (++read > limits.bytes)
        {
            extent.pastBytes = true;
            return false;
        }
        const bool lineFeedOfReturn = c == '\n' && afterReturn;
        afterReturn = c == '\r';
        if (lineFeedOfReturn)
        {
            return true; // its line ended at the carriage return
        }
        if (c == '\n' || c == '\r')
        {
            // The text to read runs past a carriage return that ends a line; the reader drops it.
            EndLine(c == '\r' ? read : read - 1);
            return extent.lines <= limits.lines;
        }
        line.chars += c != ' ' && c != '\t' ? 1 : 0;
        line.commas += c == ',' ? 1 : 0;
        return line.commas < limits.fieldsPerLine;
    }

    // The end of the file ends a last line without a line feed.
    void Finish() { EndLine(read); }

private:
    // lineEnd: the offset just past the line's text.
    void EndLine(std::size_t lineEnd)
    {
        if (line.Blank())
        {
            ++pendingBlank; // counts only when a line with text follows
        }
        else
        {
            extent.lines += pendingBlank + 1;
            pendingBlank = 0;
            extent.textBytes = lineEnd;
            const int fields = line.commas + 1;
            extent.firstFields = extent.firstFields == 0 ? fields : extent.firstFields;
            extent.widestFields = std::max(extent.widestFields, fields);
        }
        line = LineState();
    }

    const CsvExtent::Limits& limits;
    CsvExtent& extent;
    LineState line;
    int pendingBlank = 0;
    std::size_t read = 0;
    bool afterReturn = false;
};
} // namespace

bool CsvExtent::Measure(const std::string& path, const Limits& limits, CsvExtent& extent)
{
    extent = CsvExtent();
    DataFile data(path, DataFile::kReaderBounded);
    std::istream& file = data.Stream();
    if (!data.IsOpen())
    {
        return false;
    }
    Measurer measurer(limits, extent);
    std::array<char, 16384> buffer{};
    while (file.read(buffer.data(), buffer.size()) || file.gcount() > 0)
    {
        const auto got = static_cast<std::size_t>(file.gcount());
        for (std::size_t i = 0; i < got; ++i)
        {
            if (!measurer.Take(buffer[i]))
            {
                extent.withinLimits = false;
                return true;
            }
        }
    }
    measurer.Finish();
    extent.withinLimits = extent.lines <= limits.lines;
    return true;
}
} // namespace KestrelEngine
