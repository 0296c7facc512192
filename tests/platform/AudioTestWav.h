#pragma once
#include <cstdint>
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

// frames samples of one constant value (a DC clip makes mixed levels easy to read).
inline std::vector<int16_t> Constant(size_t frames, int16_t value)
{
    return std::vector<int16_t>(frames, value);
}
} // namespace AudioTest
