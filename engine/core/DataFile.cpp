#include "engine/core/DataFile.h"
#include "engine/core/Logging.h"

namespace KestrelEngine
{
DataFile::DataFile() : stream(&buffer)
{
    stream.setstate(std::ios::failbit);
}

DataFile::DataFile(const std::string& path, std::size_t maxBytes) : DataFile()
{
    Open(path, maxBytes);
}

bool DataFile::Open(const std::string& path, std::size_t maxBytes)
{
    Close();
    refused = false;
    Platform::RegularFile& file = buffer.File();
    const Platform::RegularFile::Status status = file.Open(path);
    why = file.Reason(status);
    if (status == Platform::RegularFile::Status::NotRegular)
    {
        Refuse(path, why);
        return false;
    }
    if (status != Platform::RegularFile::Status::Opened)
    {
        return false; // its reader says what a missing file means
    }
    if (!Within(path, maxBytes))
    {
        return false;
    }
    stream.clear();
    open = true;
    return true;
}

bool DataFile::Within(const std::string& path, std::size_t maxBytes)
{
    const std::uint64_t size = buffer.File().Size();
    if (size > maxBytes)
    {
        Refuse(path, "it has " + std::to_string(size) + " bytes, over the " + SizeText(maxBytes) +
                         " a file of its kind may have");
        return false;
    }
    if (maxBytes == kReaderBounded)
    {
        buffer.Stream();
        return true;
    }
    if (!buffer.Hold(maxBytes))
    {
        // It said it had less (a /proc file says it is empty), or it grew while it was read.
        Refuse(path, "it has more than the " + SizeText(maxBytes) + " a file of its kind may have");
        return false;
    }
    // A read that failed part way leaves the reader as without the file, as a failed open does.
    if (!buffer.File().Problem().empty())
    {
        why = buffer.File().ReadFailure();
        Close();
        return false;
    }
    return true;
}

void DataFile::Close()
{
    buffer.Close();
    stream.setstate(std::ios::failbit);
    open = false;
}

std::string DataFile::SizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t kKilo = 1024;
    if (bytes >= kKilo * kKilo && bytes % (kKilo * kKilo) == 0)
    {
        return std::to_string(bytes / (kKilo * kKilo)) + " MB";
    }
    if (bytes >= kKilo && bytes % kKilo == 0)
    {
        return std::to_string(bytes / kKilo) + " KB";
    }
    return std::to_string(bytes) + " bytes";
}

void DataFile::Refuse(const std::string& path, const std::string& reason)
{
    Close();
    refused = true;
    why = reason;
    LogError("Data file \"" + path + "\" is not read: " + why);
}
} // namespace KestrelEngine
