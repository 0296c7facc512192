/*
 * Serves an istream from a RegularFile with no buffer: the only byte held is peeked, the get
 * area's single slot. next mirrors the file's read position so a seek from the current place can
 * be answered without asking the file. Reads go straight to the file; a seek drops the held byte.
 */
#include "platform/RegularFileBuffer.h"

namespace Platform
{
RegularFileBuffer::int_type RegularFileBuffer::underflow()
{
    if (gptr() < egptr())
    {
        return traits_type::to_int_type(*gptr());
    }
    const std::size_t got = file.Read(&peeked, 1);
    next += got;
    // gptr stays at peeked, so the byte remains unread for the next get; at end of file the area
    // is empty.
    setg(&peeked, &peeked, &peeked + got);
    return got == 0 ? traits_type::eof() : traits_type::to_int_type(peeked);
}

std::streamsize RegularFileBuffer::xsgetn(char_type* into, std::streamsize count)
{
    if (count <= 0)
    {
        return 0;
    }
    std::streamsize taken = 0;
    if (gptr() < egptr())
    {
        // A byte peeked by underflow is handed out first, since the file has already passed it.
        into[taken++] = *gptr();
        gbump(1);
    }
    const std::size_t got = file.Read(into + taken, static_cast<std::size_t>(count - taken));
    next += got;
    taken += static_cast<std::streamsize>(got);
    if (got > 0)
    {
        // An unget then gives the last byte read, not the byte peeked before this read.
        peeked = into[taken - 1];
        setg(&peeked, &peeked + 1, &peeked + 1);
    }
    return taken;
}

RegularFileBuffer::pos_type RegularFileBuffer::seekoff(off_type offset, std::ios_base::seekdir from,
                                                       std::ios_base::openmode which)
{
    // The peeked byte, when unread, has been read from the file but not yet by the reader.
    const auto here = static_cast<off_type>(next) - (egptr() - gptr());
    // Example: next 10 with the peeked byte unread puts the reader at 9. From the end counts from
    // the size the file had when opened.
    const off_type base = from == std::ios_base::beg   ? 0
                          : from == std::ios_base::cur ? here
                                                       : static_cast<off_type>(file.Size());
    return seekpos(pos_type(base + offset), which);
}

RegularFileBuffer::pos_type RegularFileBuffer::seekpos(pos_type at, std::ios_base::openmode which)
{
    const auto place = static_cast<off_type>(at);
    if ((which & std::ios_base::in) == 0 || place < 0 || !file.Seek(static_cast<std::uint64_t>(place)))
    {
        return pos_type(off_type(-1));
    }
    next = static_cast<std::uint64_t>(place);
    setg(nullptr, nullptr, nullptr);
    return at;
}
} // namespace Platform
