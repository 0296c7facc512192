#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace Platform
{
// What the chunks of a WAV file held in memory say, read without decoding it: enough to refuse a file
// before the decoder allocates for it.
struct WavChunks
{
    bool hasFormat = false;
    bool hasData = false;
    uint16_t formatTag = 0; // the sub-format's tag for an extensible header
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    uint16_t samplesPerBlock = 0; // compressed formats only
    uint64_t dataBytes = 0;

    // The decoder allocates the length a chunk header declares before reading the chunk, so a header
    // claiming gigabytes asks for gigabytes. Every chunk length of the file is cut to the bytes that
    // follow it: a truncated file still decodes what it holds.
    static void ClipLengths(std::vector<uint8_t>& bytes);
    // The format and data chunks of a file whose lengths were clipped.
    static WavChunks Read(const std::vector<uint8_t>& bytes);

    // The most frames the data chunk can decode to; nothing without a format, a data chunk or channels.
    std::optional<uint64_t> MostFrames() const;
};
} // namespace Platform
