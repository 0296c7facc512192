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
    // Why the chunk list holds no sound to decode, as far as the walk tells; None leaves the rest to the
    // decoder.
    enum class Fault
    {
        None,
        NotWave,        // no "RIFF" ... "WAVE" header
        Unreadable,     // a read failed before the end of the file
        FormatTooShort, // fewer than the 16 bytes every format chunk holds
        FormatTooLong,  // past MaxFormatBytes
        TooManyChunks,  // MaxChunks looked at before both the format and the data were found
        NoFormat,
        NoData,
        PaddedFrames, // a PCM or float block align wider than frameBytes
    };

    Fault fault = Fault::None;
    uint64_t formatLength = 0; // the first format chunk's bytes, as far as the file holds them
    bool isWave = false;       // "RIFF" ... "WAVE"
    bool hasFormat = false;
    bool hasData = false;
    uint16_t formatTag = 0; // the sub-format's tag for an extensible header
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;          // for PCM and float the frame where the header's is 0 or divides it
    uint32_t frameBytes = 0;          // PCM and float of whole bytes: channels x bytes a sample; else 0
    uint16_t samplesPerBlock = 0;     // compressed formats only
    std::vector<uint8_t> formatBytes; // the format chunk's contents, its block align as above
    uint64_t dataOffset = 0;          // of the data chunk's first byte in the file
    uint64_t dataBytes = 0;           // cut to the bytes the file holds after dataOffset

    // A format chunk longer than this is refused: the longest real one (MS ADPCM's) takes 50 bytes.
    static constexpr uint32_t MaxFormatBytes = 4096;
    // Chunks looked at before giving up on finding the format and the data: a file of millions of empty
    // chunks would otherwise take a read for each.
    static constexpr int MaxChunks = 1 << 16;

    // Reads the chunk headers of a file of fileBytes and the format chunk's contents, up to the first
    // format and data chunks; seeks past every other chunk and reads no sample. A length past the end of the
    // file is cut to the bytes that follow it: a truncated file still decodes what it holds. A PCM or float
    // header whose block align is 0 or divides its frame is read, and its format bytes given, with the frame
    // as its block align: the file decodes as the same file with an honest header, and blocks never split a
    // frame. One wider than its frame (samples padded in wider slots, or a header that lies: the header
    // cannot tell which) is PaddedFrames. Any other is left as it stands, for SDL to refuse.
    static WavChunks Read(std::istream& file, uint64_t fileBytes);

    // Whether decoded blocks are ADPCM's, several frames from a block of blockAlign bytes.
    bool IsAdpcm() const;
    // The most frames the data chunk can decode to; nothing without a format, a data chunk or channels.
    std::optional<uint64_t> MostFrames() const;
};
} // namespace Platform
