/*
 * Writes a Signal as a 16-bit mono PCM WAV file: a fixed 44-byte header built with the
 * little-endian Put16/Put32 helpers, then one clamped, rounded sample per float.
 */
#include "tools/gen_sounds/WavWriter.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace GenSounds
{
namespace
{
void Put16(std::ofstream& out, uint16_t value)
{
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, uint32_t value)
{
    Put16(out, static_cast<uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<uint16_t>(value >> 16));
}
} // namespace

bool WriteWav(const std::string& path, const Signal& signal)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
    {
        return false;
    }
    // Two bytes per sample. The RIFF size 36 + dataBytes counts everything after the first 8
    // bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(signal.size() * 2);
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, Rate);
    Put32(out, Rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float x : signal)
    {
        // Clamped to [-1, 1] first, so 1.0 gives 32767, -1.0 gives -32767, and 0.5 rounds to
        // 16384.
        const long sample = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(sample)));
    }
    // Stream state is checked only here, so any failed write makes the result false.
    return static_cast<bool>(out);
}
} // namespace GenSounds
