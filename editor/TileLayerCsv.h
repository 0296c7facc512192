#pragma once
#include <string>
#include <vector>

// Pieces of the editor's tile-layer CSV text: fields are "0", "p..." markers or "tileset_column_row"
// codes. Reading the rows of a file is CsvLayerText's, shared with the game.
class TileLayerCsv
{
public:
    // The texts between separators; an empty text has none.
    static std::vector<std::string> Split(const std::string& text, char separator);
    // The decimal number at the start of text, 0 when there is none.
    static int LeadingNumber(const std::string& text);

    // Written next to the target, flushed and renamed over it, so a failure or a crash leaves the old
    // file whole; failure receives the step and the system's reason.
    static bool WriteFileReplacing(const std::string& path, const std::string& text, std::string& failure);
};
