/*
 * Checks words read from data files: one shortens a word for error lines, the other accepts a
 * relative path by its bytes and its parts.
 */
#include "engine/core/DataWord.h"
#include <string_view>

namespace KestrelEngine
{
std::string EchoWord(const std::string& word)
{
    if (word.size() <= kEchoedWordChars)
    {
        return word;
    }
    return word.substr(0, kEchoedWordChars) + "...";
}

bool IsFileNameWord(const std::string& word)
{
    if (word.empty() || word.size() > kMaxFileNameWord)
    {
        return false;
    }
    for (const char c : word)
    {
        const auto code = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 names are allowed.
        if (code < 0x20 || code == 0x7f || c == '\\')
        {
            return false;
        }
    }
    std::string_view rest(word);
    while (true)
    {
        const std::size_t slash = rest.find('/');
        // With no slash, substr(0, npos) takes the whole rest as the last part; a leading,
        // trailing or doubled slash gives an empty part.
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..")
        {
            return false;
        }
        if (slash == std::string_view::npos)
        {
            return true;
        }
        rest.remove_prefix(slash + 1);
    }
}
} // namespace KestrelEngine
