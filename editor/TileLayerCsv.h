#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Reading and writing the editor's tile-layer CSV text: every field ends with ",", every row with a line
// feed; fields are "0", "p..." markers or "tileset_column_row" codes.
class TileLayerCsv
{
public:
    // Rows of fields. The "," after a line's last field ends it; a line without it still gives its last
    // field. A carriage return before the line feed and blank lines at the end are dropped.
    static std::vector<std::vector<std::string>> ParseFields(const std::string& text);
    // The texts between separators; an empty text has none.
    static std::vector<std::string> Split(const std::string& text, char separator);
    // The decimal number at the start of text, 0 when there is none.
    static int LeadingNumber(const std::string& text);

    // At most the first bytes of the file.
    static bool ReadFile(const std::string& path, std::size_t bytes, std::string& text);
    // Written next to the target, flushed and renamed over it, so a failure or a crash leaves the old
    // file whole; failure receives the step and the system's reason.
    static bool WriteFileReplacing(const std::string& path, const std::string& text, std::string& failure);
};
