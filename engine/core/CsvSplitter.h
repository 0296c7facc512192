#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace KestrelEngine
{
// Cuts CSV text into lines and a line into fields. What the fields mean (and whether a line's first
// character or last empty field counts) is the business of each reader.
class CsvSplitter
{
public:
    // The lines without their line ends: a line ends at a line feed, a carriage return and a line feed, or
    // a carriage return alone (as some programs still write). Blank lines at the end of the text are
    // dropped; blank lines before them stay.
    static std::vector<std::string> Lines(std::string_view text);
    // The texts between separators: n separators give n + 1 fields, so "" is one empty field and a line
    // ending in a separator ends with an empty field.
    static std::vector<std::string> Fields(std::string_view line, char separator = ',');
};
} // namespace KestrelEngine
