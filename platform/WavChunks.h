#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <vector>

namespace Platform
{
// What the chunk list of a WAV file says, read without its samples: enough to refuse a file before
// anything is decoded, and to decode its data chunk a piece at a time.
struct WavChunks
{
    bool isWave = false; // "RIFF" ... "WAVE"
    bool hasFormat = false;
    bool hasData = false;
    uint16_t formatTag = 0; // the sub-format's tag for an extensible header
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    uint16_t samplesPerBlock = 0;     // compressed formats only
    std::vector<uint8_t> formatBytes; // the format chunk's contents as they stand
    uint64_t dataOffset = 0;          // of the data chunk's first byte in the file
    uint64_t dataBytes = 0;           // cut to the bytes the file holds after dataOffset

    // A format chunk longer than this is refused: the longest real one (MS ADPCM's) takes 50 bytes.
    static constexpr uint32_t MaxFormatBytes = 4096;

    // Reads the chunk headers of a file of fileBytes and the format chunk's contents, up to the first
    // format and data chunks; seeks past every other chunk and reads no sample. A length past the end of the
    // file is cut to the bytes that follow it: a truncated file still decodes what it holds.
    static WavChunks Read(std::istream& file, uint64_t fileBytes);

    // Whether decoded blocks are ADPCM's, several frames from a block of blockAlign bytes.
    bool IsAdpcm() const;
    // The most frames the data chunk can decode to; nothing without a format, a data chunk or channels.
    std::optional<uint64_t> MostFrames() const;
};
} // namespace Platform
