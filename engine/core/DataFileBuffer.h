#pragma once
#include "platform/RegularFile.h"
#include <array>
#include <cstddef>
#include <streambuf>
#include <string>

namespace KestrelEngine
{
// Reading buffer over an open regular file. A file with a limit is held whole once it is known to be
// within it, so a reader never sees a byte of a file that turns out larger (one that says it is empty,
// as a /proc file does, or one that grows while it is read); a reader that keeps its own limit is
// streamed the file as it comes.
class DataFileBuffer : public std::streambuf
{
public:
    DataFileBuffer() = default;
    DataFileBuffer(const DataFileBuffer&) = delete;
    DataFileBuffer& operator=(const DataFileBuffer&) = delete;

    Platform::RegularFile& File() { return file; }
    // Reads the open file to its end and closes it; false, holding nothing, when it has more than maxBytes.
    bool Hold(std::size_t maxBytes);
    // Streams the open file from its current place.
    void Stream();
    void Close();

protected:
    int_type underflow() override;

private:
    Platform::RegularFile file;
    std::string held;
    std::array<char, 16384> chunk{};
};
} // namespace KestrelEngine
