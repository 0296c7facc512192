#pragma once
#include <cstddef>
#include <string>

namespace KestrelEngine
{
// The size of a CSV file, measured by streaming it through a small buffer, before anything is split or
// stored: how many lines and how many fields its lines have. Lines end at LF, CRLF or CR. Blank lines at
// the end (empty, or of blanks and tabs) do not count (the readers drop them); a blank line before a later
// line does. Fields of a line
// are its commas + 1.
struct CsvExtent
{
    struct Limits
    {
        int lines;
        int fieldsPerLine;
        std::size_t bytes;
    };

    int lines = 0;
    // Fields of the first line that is not blank, and of the widest line.
    int firstFields = 0;
    int widestFields = 0;
    // Bytes up to the end of the last line with text: what a reader needs to read.
    std::size_t textBytes = 0;
    // False when reading stopped at a limit: the counts are then what was seen up to there, and at least
    // one of them is past its limit.
    bool withinLimits = true;
    // The limit passed was the byte limit (the lines and fields seen were within theirs).
    bool pastBytes = false;

    // False when the file cannot be opened. Reading stops as soon as a limit is passed.
    static bool Measure(const std::string& path, const Limits& limits, CsvExtent& extent);
};
} // namespace KestrelEngine
