#include "editor/TileLayerCsv.h"
#include "engine/core/CsvSplitter.h"
#include <charconv>
#include <filesystem>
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

bool TileLayerCsv::ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
    {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return !in.bad();
}

bool TileLayerCsv::WriteFileReplacing(const std::string& path, const std::string& text, std::string& failure)
{
    const std::string temporary = path + ".tmp";
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out.is_open())
        {
            out << text;
            out.close();
            written = !out.fail();
        }
    }
    std::error_code renameFailed;
    if (written)
    {
        std::filesystem::rename(temporary, path, renameFailed);
    }
    if (written && !renameFailed)
    {
        return true;
    }
    failure = renameFailed ? renameFailed.message() : std::string();
    std::error_code ignored;
    if (!std::filesystem::is_directory(temporary, ignored))
    {
        std::filesystem::remove(temporary, ignored);
    }
    return false;
}
