#pragma once
#include <cstddef>
#include <string>

namespace KestrelEngine
{
// An error line echoes at most this many characters of a word read from a data file.
constexpr std::size_t kEchoedWordChars = 64;
// The longest name a file of the data folders may have (the file system's limit for one name).
constexpr std::size_t kMaxFileNameWord = 255;

// The word as an error line shows it: whole when short, else its first kEchoedWordChars characters and
// "...". A hostile file's one huge word must not become a huge log line.
std::string EchoWord(const std::string& word);

// Whether a word read from a data file can name a file below a data folder: not empty, at most
// kMaxFileNameWord characters, no control characters or backslashes, and "/"-separated parts that are
// neither empty, "." nor "..".
bool IsFileNameWord(const std::string& word);
} // namespace KestrelEngine
