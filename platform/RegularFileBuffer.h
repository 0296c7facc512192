#pragma once
#include "platform/RegularFile.h"
#include <cstdint>
#include <streambuf>

namespace Platform
{
// An unbuffered, seekable stream buffer over an open RegularFile, for a reader that takes an istream and
// seeks to each piece it reads (a WAV file's chunks): every read goes to the file, nothing more is held.
class RegularFileBuffer : public std::streambuf
{
public:
    explicit RegularFileBuffer(RegularFile& file) : file(file) {}
    RegularFileBuffer(const RegularFileBuffer&) = delete;
    RegularFileBuffer& operator=(const RegularFileBuffer&) = delete;

protected:
    int_type underflow() override;
    std::streamsize xsgetn(char_type* into, std::streamsize count) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type at, std::ios_base::openmode which) override;

private:
    RegularFile& file;
    // Where the file's next Read starts. peeked is the last byte read from the file: unread after a peek,
    // read otherwise, when an unget may give it back. After a seek there is none, and an unget fails.
    std::uint64_t next = 0;
    char peeked = 0;
};
} // namespace Platform
