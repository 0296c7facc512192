/*
 * Thin helpers for the editor's layer CSV text: splitting goes to the engine's CsvSplitter,
 * numbers are parsed with std::from_chars, and writes go through the platform's durable replace.
 */
#include "editor/TileLayerCsv.h"
#include "engine/core/CsvSplitter.h"
#include "platform/DurableFile.h"
#include <charconv>

int TileLayerCsv::LeadingNumber(const std::string& text)
{
    int value = 0;
    // from_chars stops at the first non-digit, so "3_1_0" gives 3, and it leaves value at 0 when
    // no digit leads.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::vector<std::string> TileLayerCsv::Split(const std::string& text, char separator)
{
    if (text.empty())
    {
        return {};
    }
    return KestrelEngine::CsvSplitter::Fields(text, separator);
}

bool TileLayerCsv::WriteFileReplacing(const std::string& path, const std::string& text, std::string& failure)
{
    return Platform::ReplaceFileDurably(path, text, failure);
}
