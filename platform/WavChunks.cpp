#include "platform/WavChunks.h"
#include <algorithm>
#include <cstring>

namespace Platform
{
namespace
{
constexpr uint64_t kHeader = 8;      // chunk id and length
constexpr uint64_t kFirstChunk = 12; // "RIFF", its length, "WAVE"
constexpr uint16_t kExtensible = 0xFFFE;
constexpr uint16_t kMsAdpcm = 0x0002;
constexpr uint16_t kImaAdpcm = 0x0011;
// Chunks looked at before giving up on finding the format and the data: a file of millions of empty
// chunks would otherwise take a read for each.
constexpr int kMostChunks = 1 << 16;

uint32_t Read32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint16_t Read16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

bool ReadAt(std::istream& file, uint64_t at, uint8_t* bytes, uint64_t count)
{
    file.clear();
    file.seekg(static_cast<std::streamoff>(at));
    file.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(count));
    return static_cast<uint64_t>(file.gcount()) == count;
}

void ReadFormat(std::istream& file, uint64_t at, uint64_t length, WavChunks& chunks)
{
    if (length < 16 || length > WavChunks::MaxFormatBytes)
    {
        return;
    }
    std::vector<uint8_t> bytes(length);
    if (!ReadAt(file, at, bytes.data(), length))
    {
        return;
    }
    chunks.hasFormat = true;
    chunks.formatTag = Read16(&bytes[0]);
    chunks.channels = Read16(&bytes[2]);
    chunks.rate = Read32(&bytes[4]);
    chunks.blockAlign = Read16(&bytes[12]);
    if (length >= 20)
    {
        chunks.samplesPerBlock = Read16(&bytes[18]);
    }
    if (chunks.formatTag == kExtensible && length >= 26)
    {
        chunks.formatTag = Read16(&bytes[24]); // the first bytes of the sub-format's GUID
    }
    chunks.formatBytes = std::move(bytes);
}
} // namespace

WavChunks WavChunks::Read(std::istream& file, uint64_t fileBytes)
{
    WavChunks chunks;
    uint8_t header[kFirstChunk];
    if (fileBytes < kFirstChunk || !ReadAt(file, 0, header, kFirstChunk))
    {
        return chunks;
    }
    chunks.isWave = std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0;
    int looked = 0;
    for (uint64_t at = kFirstChunk; chunks.isWave && !(chunks.hasFormat && chunks.hasData) &&
                                    at + kHeader <= fileBytes && looked < kMostChunks;
         ++looked)
    {
        if (!ReadAt(file, at, header, kHeader))
        {
            break;
        }
        const uint64_t length = std::min<uint64_t>(Read32(header + 4), fileBytes - at - kHeader);
        if (std::memcmp(header, "fmt ", 4) == 0 && !chunks.hasFormat)
        {
            ReadFormat(file, at + kHeader, length, chunks);
        }
        else if (std::memcmp(header, "data", 4) == 0 && !chunks.hasData)
        {
            chunks.hasData = true;
            chunks.dataOffset = at + kHeader;
            chunks.dataBytes = length;
        }
        at += kHeader + length + (length & 1);
    }
    file.clear();
    return chunks;
}

bool WavChunks::IsAdpcm() const
{
    return formatTag == kMsAdpcm || formatTag == kImaAdpcm;
}

std::optional<uint64_t> WavChunks::MostFrames() const
{
    if (!hasFormat || !hasData || channels == 0)
    {
        return std::nullopt;
    }
    if (IsAdpcm() && blockAlign > 0 && samplesPerBlock > 0)
    {
        return (dataBytes + blockAlign - 1) / blockAlign * samplesPerBlock;
    }
    if (!IsAdpcm() && blockAlign > 0)
    {
        return dataBytes / blockAlign;
    }
    // No block size to go by: no format packs a sample into fewer than four bits.
    return dataBytes * 2 / channels;
}
} // namespace Platform
