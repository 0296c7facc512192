#include "platform/WavChunks.h"
#include <algorithm>
#include <cstring>

namespace Platform
{
namespace
{
constexpr uint64_t kHeader = 8;      // chunk id and length
constexpr uint64_t kFirstChunk = 12; // "RIFF", its length, "WAVE"
constexpr uint16_t kPcm = 0x0001;
constexpr uint16_t kFloat = 0x0003;
constexpr uint16_t kExtensible = 0xFFFE;
constexpr uint16_t kMsAdpcm = 0x0002;
constexpr uint16_t kImaAdpcm = 0x0011;
constexpr uint64_t kBasicFormat = 16; // tag, channels, rate, byte rate, block align, bits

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

// The bytes of a PCM or float frame; 0 for other formats and for samples SDL does not decode as whole bytes.
uint32_t PcmFrame(uint16_t bits, const WavChunks& chunks)
{
    if ((chunks.formatTag != kPcm && chunks.formatTag != kFloat) || bits % 8 != 0)
    {
        return 0;
    }
    return uint32_t{chunks.channels} * (bits / 8u);
}

// PCM blocks are frames: a block align that only divides the frame would cut pieces inside a frame, and
// SDL would take more samples from the piece than it holds. Only 0 and one that divides the frame are
// mended, the ones shown to play as their honest twins; SDL refuses one that does neither.
void MendBlockAlign(WavChunks& chunks)
{
    const uint32_t frame = chunks.frameBytes;
    const uint16_t align = chunks.blockAlign;
    if (frame == 0 || frame > UINT16_MAX || frame == align || (align != 0 && frame % align != 0))
    {
        return;
    }
    chunks.blockAlign = static_cast<uint16_t>(frame);
    chunks.formatBytes[12] = static_cast<uint8_t>(frame);
    chunks.formatBytes[13] = static_cast<uint8_t>(frame >> 8);
}

// A wider block align is samples padded in wider slots or a header that lies, and the header cannot say
// which: read as packed frames, padded samples play as noise.
void ReadBlockAlign(uint16_t bits, WavChunks& chunks)
{
    chunks.frameBytes = PcmFrame(bits, chunks);
    if (chunks.frameBytes != 0 && chunks.blockAlign > chunks.frameBytes)
    {
        chunks.fault = WavChunks::Fault::PaddedFrames;
        return;
    }
    MendBlockAlign(chunks);
}

void ReadFormat(std::istream& file, uint64_t at, uint64_t length, WavChunks& chunks)
{
    chunks.formatLength = length;
    if (length < kBasicFormat || length > WavChunks::MaxFormatBytes)
    {
        chunks.fault =
            length < kBasicFormat ? WavChunks::Fault::FormatTooShort : WavChunks::Fault::FormatTooLong;
        return;
    }
    std::vector<uint8_t> bytes(length);
    if (!ReadAt(file, at, bytes.data(), length))
    {
        chunks.fault = WavChunks::Fault::Unreadable;
        return;
    }
    chunks.hasFormat = true;
    chunks.formatTag = Read16(&bytes[0]);
    chunks.channels = Read16(&bytes[2]);
    chunks.rate = Read32(&bytes[4]);
    chunks.blockAlign = Read16(&bytes[12]);
    const uint16_t bits = Read16(&bytes[14]);
    if (length >= 20)
    {
        chunks.samplesPerBlock = Read16(&bytes[18]);
    }
    if (chunks.formatTag == kExtensible && length >= 26)
    {
        chunks.formatTag = Read16(&bytes[24]); // the first bytes of the sub-format's GUID
    }
    chunks.formatBytes = std::move(bytes);
    ReadBlockAlign(bits, chunks);
}

// What is missing once the walk has ended, and why it ended there.
WavChunks::Fault Missing(const WavChunks& chunks, bool chunksLeft)
{
    if (chunks.hasFormat && chunks.hasData)
    {
        return WavChunks::Fault::None;
    }
    if (chunksLeft)
    {
        return WavChunks::Fault::TooManyChunks;
    }
    return chunks.hasFormat ? WavChunks::Fault::NoData : WavChunks::Fault::NoFormat;
}
} // namespace

WavChunks WavChunks::Read(std::istream& file, uint64_t fileBytes)
{
    WavChunks chunks;
    uint8_t header[kFirstChunk];
    if (fileBytes < kFirstChunk || !ReadAt(file, 0, header, kFirstChunk))
    {
        chunks.fault = fileBytes < kFirstChunk ? Fault::NotWave : Fault::Unreadable;
        file.clear();
        return chunks;
    }
    chunks.isWave = std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0;
    chunks.fault = chunks.isWave ? Fault::None : Fault::NotWave;
    uint64_t at = kFirstChunk;
    for (int looked = 0; chunks.fault == Fault::None && !(chunks.hasFormat && chunks.hasData) &&
                         at + kHeader <= fileBytes && looked < MaxChunks;
         ++looked)
    {
        if (!ReadAt(file, at, header, kHeader))
        {
            chunks.fault = Fault::Unreadable;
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
    if (chunks.fault == Fault::None)
    {
        chunks.fault = Missing(chunks, at + kHeader <= fileBytes);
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
