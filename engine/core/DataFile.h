#pragma once
#include "engine/core/DataFileBuffer.h"
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

namespace KestrelEngine
{
// The one way the game and the editor open a file they read as data. A name that is not a regular file
// (a pipe, a device, a folder) is refused, and so is a file over the size its kind may have, whatever
// size it said it had when opened: one error line names the file and why, and the reader goes on as
// without the file. A file with a limit is read whole before its reader sees a byte of it, so a refused
// file leaves nothing behind. A missing or unreadable file is quiet here; its reader says what that means.
class DataFile
{
public:
    // Level, map, archetype, behaviour-tree, dialogue, voice, sound, tileset, collision, data-path and
    // shader text: the largest shipped is a few KB.
    static constexpr std::size_t kMaxTextBytes = std::size_t{4} << 20;
    // For a reader that stops at its own limit as it reads (a tile layer is measured as it streams): the
    // file is streamed, not held.
    static constexpr std::size_t kReaderBounded = SIZE_MAX;

    DataFile();
    DataFile(const std::string& path, std::size_t maxBytes);
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // False when the file is missing, unreadable or refused; the stream then fails every read. At most
    // maxBytes + 1 bytes are read, even from a file that grows.
    bool Open(const std::string& path, std::size_t maxBytes);
    void Close();
    bool IsOpen() const { return open; }
    // The last Open refused the file and said so in one line.
    bool Refused() const { return refused; }
    // Why the last Open gave no file, in the words its line gives or a reader that names it should:
    // "there is no such file", "it is a pipe, not a regular file", "it cannot be read (...)"; empty when
    // it is open.
    const std::string& Why() const { return why; }
    std::istream& Stream() { return stream; }

    // A size as the limits are stated: "4 MB", "64 KB" or bytes.
    static std::string SizeText(std::uint64_t bytes);

private:
    // Holds or streams the open file when it is within maxBytes; refuses it otherwise.
    bool Within(const std::string& path, std::size_t maxBytes);
    void Refuse(const std::string& path, const std::string& reason);

    DataFileBuffer buffer;
    std::istream stream;
    bool open = false;
    bool refused = false;
    std::string why;
};
} // namespace KestrelEngine
