/*
 * Reads whitespace-separated numbers, words, characters and lines from the opened file's stream.
 * Each read writes its target only after a successful parse, so a failed read leaves the target as
 * it was. Over-long words and lines are still consumed to their end, but only the first
 * kMaxWordChars or kMaxLineChars characters are kept.
 */
#include "engine/core/TextSerializer.h"
#include <cctype>

namespace KestrelEngine
{
namespace
{
bool IsSpace(std::istream::int_type c)
{
    // isspace on a negative char is undefined, so the character goes through unsigned char first.
    return std::isspace(static_cast<unsigned char>(std::istream::traits_type::to_char_type(c))) != 0;
}
} // namespace

bool TextSerializer::Open(const std::string& filePath, std::size_t maxBytes)
{
    path = filePath;
    return file.Open(filePath, maxBytes);
}

bool TextSerializer::ReadInt(int& value)
{
    int read = 0;
    // Parsing into a local keeps value unchanged when the stream fails.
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
    // With noskipws true the sentry leaves leading whitespace in the line.
    std::istream::sentry ready(stream, true);
    if (!ready)
    {
        return false;
    }
    std::streambuf& in = *stream.rdbuf();
    std::string read;
    auto c = in.sbumpc();
    for (; c != std::istream::traits_type::eof() && c != '\n'; c = in.sbumpc())
    {
        // Characters past the limit are read and dropped, so the next read starts after the
        // newline.
        if (read.size() < kMaxLineChars)
        {
            read.push_back(std::istream::traits_type::to_char_type(c));
        }
    }
    if (c == std::istream::traits_type::eof())
    {
        // As getline: an empty last line is no line.
        stream.setstate(read.empty() ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
        if (read.empty())
        {
            return false;
        }
    }
    // A trailing carriage return from CRLF line endings is removed.
    if (!read.empty() && read.back() == '\r')
    {
        read.pop_back();
    }
    value = read;
    return true;
}

bool TextSerializer::ReadWord(std::string& value)
{
    std::istream::sentry ready(stream); // skips the whitespace before the word
    if (!ready)
    {
        return false;
    }
    std::streambuf& in = *stream.rdbuf();
    std::string read;
    auto c = in.sgetc();
    // The whitespace that ends the word is left unread.
    for (; c != std::istream::traits_type::eof() && !IsSpace(c); c = in.snextc())
    {
        if (read.size() < kMaxWordChars)
        {
            read.push_back(std::istream::traits_type::to_char_type(c));
        }
    }
    if (c == std::istream::traits_type::eof())
    {
        // Only eofbit is set, so a word ending at the end of the file still counts while IsGood
        // turns false afterwards.
        stream.setstate(std::ios::eofbit);
    }
    value = read;
    return true;
}
} // namespace KestrelEngine
