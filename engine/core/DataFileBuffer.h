#pragma once
#include "platform/RegularFile.h"
#include <array>
#include <cstddef>
#include <streambuf>

namespace KestrelEngine
{
// Reading buffer over an open regular file that gives at most a set number of bytes: a file that grows
// while it is read still ends there.
class DataFileBuffer : public std::streambuf
{
public:
    DataFileBuffer() = default;
    DataFileBuffer(const DataFileBuffer&) = delete;
    DataFileBuffer& operator=(const DataFileBuffer&) = delete;

    Platform::RegularFile& File() { return file; }
    // Starts reading the open file from its current place.
    void Start(std::size_t maxBytes);
    void Close();

protected:
    int_type underflow() override;

private:
    Platform::RegularFile file;
    std::size_t left = 0;
    std::array<char, 16384> chunk{};
};
} // namespace KestrelEngine
