#include "editor/TileLayerCsv.h"
#include "engine/core/CsvSplitter.h"
#include "platform/DurableFile.h"
#include <charconv>
#include <fstream>
#include <sstream>

int TileLayerCsv::LeadingNumber(const std::string& text)
{
    int value = 0;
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

std::vector<std::vector<std::string>> TileLayerCsv::ParseFields(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : KestrelEngine::CsvSplitter::Lines(text))
    {
        std::vector<std::string> fields = Split(line, ',');
        if (!fields.empty() && line.back() == ',')
        {
            fields.pop_back();
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

bool TileLayerCsv::ReadFile(const std::string& path, std::size_t bytes, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
    {
        return false;
    }
    text.assign(bytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(bytes));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

bool TileLayerCsv::WriteFileReplacing(const std::string& path, const std::string& text, std::string& failure)
{
    return Platform::ReplaceFileDurably(path, text, failure);
}
