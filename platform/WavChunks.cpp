#include "platform/WavChunks.h"
#include <algorithm>
#include <cstring>

namespace Platform
{
namespace
{
constexpr size_t kHeader = 8;      // chunk id and length
constexpr size_t kFirstChunk = 12; // "RIFF", its length, "WAVE"
constexpr uint16_t kExtensible = 0xFFFE;
constexpr uint16_t kMsAdpcm = 0x0002;
constexpr uint16_t kImaAdpcm = 0x0011;

uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint16_t Read16(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void Write32(std::vector<uint8_t>& bytes, size_t at, uint32_t length)
{
    for (size_t i = 0; i < 4; ++i)
    {
        bytes[at + i] = static_cast<uint8_t>(length >> (8 * i));
    }
}

void ReadFormat(const std::vector<uint8_t>& bytes, size_t at, size_t length, WavChunks& chunks)
{
    if (length < 16)
    {
        return;
    }
    chunks.hasFormat = true;
    chunks.formatTag = Read16(bytes, at);
    chunks.channels = Read16(bytes, at + 2);
    chunks.rate = Read32(bytes, at + 4);
    chunks.blockAlign = Read16(bytes, at + 12);
    if (length >= 20)
    {
        chunks.samplesPerBlock = Read16(bytes, at + 18);
    }
    if (chunks.formatTag == kExtensible && length >= 26)
    {
        chunks.formatTag = Read16(bytes, at + 24); // the first bytes of the sub-format's GUID
    }
}
} // namespace

void WavChunks::ClipLengths(std::vector<uint8_t>& bytes)
{
    if (bytes.size() < kFirstChunk)
    {
        return;
    }
    Write32(bytes, 4, static_cast<uint32_t>(std::min<size_t>(Read32(bytes, 4), bytes.size() - kHeader)));
    for (size_t at = kFirstChunk; at + kHeader <= bytes.size();)
    {
        const size_t following = bytes.size() - at - kHeader;
        const size_t length = std::min<size_t>(Read32(bytes, at + 4), following);
        Write32(bytes, at + 4, static_cast<uint32_t>(length));
        at += kHeader + length + (length & 1);
    }
}

WavChunks WavChunks::Read(const std::vector<uint8_t>& bytes)
{
    WavChunks chunks;
    for (size_t at = kFirstChunk; at + kHeader <= bytes.size();)
    {
        const size_t length = std::min<size_t>(Read32(bytes, at + 4), bytes.size() - at - kHeader);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && !chunks.hasFormat)
        {
            ReadFormat(bytes, at + kHeader, length, chunks);
        }
        else if (std::memcmp(&bytes[at], "data", 4) == 0 && !chunks.hasData)
        {
            chunks.hasData = true;
            chunks.dataBytes = length;
        }
        at += kHeader + length + (length & 1);
    }
    return chunks;
}

std::optional<uint64_t> WavChunks::MostFrames() const
{
    if (!hasFormat || !hasData || channels == 0)
    {
        return std::nullopt;
    }
    const bool adpcm = formatTag == kMsAdpcm || formatTag == kImaAdpcm;
    if (adpcm && blockAlign > 0 && samplesPerBlock > 0)
    {
        return (dataBytes + blockAlign - 1) / blockAlign * samplesPerBlock;
    }
    if (!adpcm && blockAlign > 0)
    {
        return dataBytes / blockAlign;
    }
    // No block size to go by: no format packs a sample into fewer than four bits.
    return dataBytes * 2 / channels;
}
} // namespace Platform
