#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace AudioTest
{
// Writes 16-bit PCM samples (interleaved when channels is 2) as a WAV file.
inline void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate, int channels = 1)
{
    std::ofstream out(path, std::ios::binary);
    auto put = [&out](uint32_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
        {
            out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put(36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate * channels * 2), 4);
    put(static_cast<uint32_t>(channels * 2), 2);
    put(16, 2);
    out.write("data", 4);
    put(dataBytes, 4);
    for (int16_t sample : samples)
    {
        put(static_cast<uint16_t>(sample), 2);
    }
}

// The fields of a format chunk, for files other than 16-bit PCM.
struct WavFormat
{
    uint16_t tag = 1; // 1 PCM, 3 float, 0x31 GSM ...
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    uint16_t blockAlign = 2;
    std::vector<uint8_t> extra; // bytes after the 16 basic ones (size field included)
};

// The 16 bytes of format's chunk that every format has, then its extra bytes.
inline std::vector<uint8_t> FormatBytes(const WavFormat& format)
{
    std::vector<uint8_t> bytes;
    auto put = [&bytes](uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            bytes.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
        }
    };
    put(format.tag, 2);
    put(format.channels, 2);
    put(format.rate, 4);
    put(static_cast<uint64_t>(format.rate) * format.blockAlign, 4);
    put(format.blockAlign, 2);
    put(format.bits, 2);
    bytes.insert(bytes.end(), format.extra.begin(), format.extra.end());
    return bytes;
}

// A header of format whose data chunk declares dataBytes, then the data: the given bytes, the rest of
// dataBytes as a hole (sparse: a file of gigabytes costs no disk).
inline void WriteFormatWav(const std::string& path, const WavFormat& format, uint64_t dataBytes,
                           const std::vector<uint8_t>& data = {})
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    auto put = [&out](uint64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
        {
            out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    const std::vector<uint8_t> fmt = FormatBytes(format);
    const auto fmtBytes = static_cast<uint32_t>(fmt.size());
    out.write("RIFF", 4);
    put(std::min<uint64_t>(4 + 8 + fmtBytes + 8 + dataBytes, 0xFFFFFFFFu), 4);
    out.write("WAVEfmt ", 8);
    put(fmtBytes, 4);
    out.write(reinterpret_cast<const char*>(fmt.data()), static_cast<std::streamsize>(fmt.size()));
    out.write("data", 4);
    put(std::min<uint64_t>(dataBytes, 0xFFFFFFFFu), 4);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    const auto header = static_cast<uint64_t>(out.tellp()) - data.size();
    out.close();
    std::filesystem::resize_file(path, header + dataBytes);
}

struct Chunk
{
    const char* id; // four characters
    std::vector<uint8_t> bytes;
};

// A RIFF WAVE file of the chunks as given, each padded to an even length.
inline void WriteChunks(const std::string& path, const std::vector<Chunk>& chunks)
{
    std::vector<uint8_t> file{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    auto put32 = [&file](uint64_t value, size_t at)
    {
        for (size_t i = 0; i < 4; ++i)
        {
            file[at + i] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
        }
    };
    for (const Chunk& chunk : chunks)
    {
        file.insert(file.end(), chunk.id, chunk.id + 4);
        file.resize(file.size() + 4);
        put32(chunk.bytes.size(), file.size() - 4);
        file.insert(file.end(), chunk.bytes.begin(), chunk.bytes.end());
        file.resize(file.size() + (chunk.bytes.size() & 1));
    }
    put32(file.size() - 8, 4);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// IMA ADPCM of channels at rate: blocks of 256 bytes a channel, 505 frames each.
inline WavFormat ImaAdpcm(uint16_t channels, uint32_t rate)
{
    const auto blockAlign = static_cast<uint16_t>(256 * channels);
    return {0x11, channels, rate, 4, blockAlign, {2, 0, 0xF9, 0x01}}; // 505
}

// MS ADPCM of channels at rate with the seven standard predictors: blocks of 256 bytes a channel.
inline WavFormat MsAdpcm(uint16_t channels, uint32_t rate)
{
    const auto blockAlign = static_cast<uint16_t>(256 * channels);
    const auto framesPerBlock = static_cast<uint16_t>((blockAlign - 7 * channels) * 2 / channels + 2);
    WavFormat format{2, channels, rate, 4, blockAlign, {32, 0}};
    format.extra.push_back(static_cast<uint8_t>(framesPerBlock & 0xFF));
    format.extra.push_back(static_cast<uint8_t>(framesPerBlock >> 8));
    format.extra.insert(format.extra.end(), {7, 0});
    const int16_t predictors[] = {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
    for (int16_t value : predictors)
    {
        format.extra.push_back(static_cast<uint8_t>(value & 0xFF));
        format.extra.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
    return format;
}

// blocks of format (IMA or MS ADPCM) with noise in every sample and a valid header in each block.
inline std::vector<uint8_t> AdpcmNoise(const WavFormat& format, size_t blocks, uint32_t seed = 1)
{
    std::vector<uint8_t> bytes(blocks * format.blockAlign);
    for (uint8_t& byte : bytes)
    {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    for (size_t at = 0; at < bytes.size(); at += format.blockAlign)
    {
        for (size_t c = 0; c < format.channels; ++c)
        {
            if (format.tag == 0x11)
            {
                bytes[at + 4 * c + 2] %= 89; // the step index
                bytes[at + 4 * c + 3] = 0;
            }
            else
            {
                bytes[at + c] %= 7;                             // the predictor
                bytes[at + format.channels + 2 * c + 1] = 0x01; // a delta of at least 256
            }
        }
    }
    return bytes;
}

// frames of a sine of frequency hz at rate, peak amplitude (1 = full scale), as 16-bit samples.
inline std::vector<int16_t> Sine(size_t frames, double hz, int rate, double amplitude)
{
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i)
    {
        const double value =
            amplitude * std::sin(2.0 * 3.14159265358979323846 * hz * static_cast<double>(i) / rate);
        samples[i] = static_cast<int16_t>(std::lround(value * 32767.0));
    }
    return samples;
}

// frames samples of one constant value (a DC clip makes mixed levels easy to read).
inline std::vector<int16_t> Constant(size_t frames, int16_t value)
{
    return std::vector<int16_t>(frames, value);
}
} // namespace AudioTest
