#include "engine/core/TextSerializer.h"

namespace KestrelEngine
{
bool TextSerializer::Open(const std::string& filePath)
{
    path = filePath;
    stream.open(filePath);
    return stream.is_open();
}

bool TextSerializer::ReadInt(int& value)
{
    int read = 0;
    if (stream >> read)
    {
        value = read;
        return true;
    }
    return false;
}

bool TextSerializer::ReadFloat(float& value)
{
    float read = 0.0f;
    if (stream >> read)
    {
        value = read;
        return true;
    }
    return false;
}

bool TextSerializer::ReadChar(char& value)
{
    char read = 0;
    if (stream.get(read))
    {
        value = read;
        return true;
    }
    return false;
}

bool TextSerializer::ReadLine(std::string& value)
{
    std::string read;
    if (std::getline(stream, read))
    {
        if (!read.empty() && read.back() == '\r')
        {
            read.pop_back();
        }
        value = read;
        return true;
    }
    return false;
}

bool TextSerializer::ReadWord(std::string& value)
{
    std::string read;
    if (stream >> read)
    {
        value = read;
        return true;
    }
    return false;
}
} // namespace KestrelEngine
