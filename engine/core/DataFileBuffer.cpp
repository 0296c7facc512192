#include "engine/core/DataFileBuffer.h"
#include <algorithm>

namespace KestrelEngine
{
void DataFileBuffer::Start(std::size_t maxBytes)
{
    left = maxBytes;
    setg(chunk.data(), chunk.data(), chunk.data());
}

void DataFileBuffer::Close()
{
    file.Close();
    Start(0);
}

DataFileBuffer::int_type DataFileBuffer::underflow()
{
    if (gptr() < egptr())
    {
        return traits_type::to_int_type(*gptr());
    }
    const std::size_t got = file.Read(chunk.data(), std::min(chunk.size(), left));
    left -= got;
    setg(chunk.data(), chunk.data(), chunk.data() + got);
    return got == 0 ? traits_type::eof() : traits_type::to_int_type(chunk.front());
}
} // namespace KestrelEngine
