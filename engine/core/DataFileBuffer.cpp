/*
 * Feeds an istream either from one string read whole or from a fixed chunk that underflow refills
 * from the file; Close returns it to an empty streaming state.
 */
#include "engine/core/DataFileBuffer.h"

namespace KestrelEngine
{
bool DataFileBuffer::Hold(std::size_t maxBytes)
{
    const bool within = file.ReadWhole(held, maxBytes);
    file.Close();
    setg(held.data(), held.data(), held.data() + held.size());
    return within;
}

void DataFileBuffer::Stream()
{
    // An empty get area makes the first read call underflow.
    setg(chunk.data(), chunk.data(), chunk.data());
}

void DataFileBuffer::Close()
{
    file.Close();
    held = std::string();
    Stream();
}

DataFileBuffer::int_type DataFileBuffer::underflow()
{
    if (gptr() < egptr())
    {
        return traits_type::to_int_type(*gptr());
    }
    // Nothing is read once the file is held: its file is closed.
    const std::size_t got = file.Read(chunk.data(), chunk.size());
    setg(chunk.data(), chunk.data(), chunk.data() + got);
    // A read that returns zero bytes ends the stream.
    return got == 0 ? traits_type::eof() : traits_type::to_int_type(chunk.front());
}
} // namespace KestrelEngine
