/*
 * Cuts text into lines at line ends, then a line into fields at a separator, each by finding the
 * next delimiter and copying the span before it; quotes are never looked at.
 */
#include "engine/core/CsvSplitter.h"

namespace KestrelEngine
{
std::vector<std::string> CsvSplitter::Lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find_first_of("\r\n"); end != std::string_view::npos;
         end = text.find_first_of("\r\n", start))
    {
        lines.emplace_back(text.substr(start, end - start));
        // A CR directly followed by LF is one line end, so "a\r\nb" gives two lines, not three.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    lines.emplace_back(text.substr(start));
    // The text after the last line end is always appended first, so "a\n" yields "a" and "", and
    // the empty one is dropped here.
    while (!lines.empty() && lines.back().empty())
    {
        lines.pop_back();
    }
    return lines;
}

std::vector<std::string> CsvSplitter::Fields(std::string_view line, char separator)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t at = line.find(separator); at != std::string_view::npos;
         at = line.find(separator, start))
    {
        fields.emplace_back(line.substr(start, at - start));
        start = at + 1;
    }
    fields.emplace_back(line.substr(start));
    return fields;
}
} // namespace KestrelEngine
