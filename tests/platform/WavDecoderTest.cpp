// Decoding a WAV file a piece at a time gives the samples decoding it whole gives.
#include "platform/WavDecoder.h"
#include "platform/AudioTestWav.h"
#include "platform/WavChunks.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using Platform::WavChunks;
using Platform::WavDecoder;

namespace
{
std::string TempWav()
{
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tidewell_decoder_" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(folder);
    return (folder / "sound.wav").string();
}

// Every frame of the file, read in runs of an odd length so that runs straddle the pieces.
std::vector<float> ReadAll(const std::string& path, uint64_t pieceBytes, int channels)
{
    std::ifstream file(path, std::ios::binary);
    const WavChunks chunks = WavChunks::Read(file, std::filesystem::file_size(path));
    WavDecoder decoder(file, chunks, channels, pieceBytes);
    EXPECT_EQ(decoder.Open(), "");
    std::vector<float> samples(decoder.Frames() * static_cast<size_t>(channels));
    constexpr size_t run = 997;
    for (uint64_t first = 0; first < decoder.Frames(); first += run)
    {
        const size_t count = static_cast<size_t>(std::min<uint64_t>(run, decoder.Frames() - first));
        EXPECT_TRUE(decoder.Read(first, count, &samples[first * static_cast<size_t>(channels)]))
            << decoder.Error();
    }
    return samples;
}

struct PieceCase
{
    const char* what;
    AudioTest::WavFormat format;
    std::vector<uint8_t> data;
    int channels; // converted to
};

std::vector<uint8_t> Noise(size_t bytes)
{
    std::vector<uint8_t> noise(bytes);
    uint32_t seed = 7;
    for (uint8_t& byte : noise)
    {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return noise;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t drop)
{
    bytes.resize(bytes.size() - drop);
    return bytes;
}
} // namespace

// One block a piece, a piece of many blocks, the whole file in one: the same frames, the same samples,
// with a last block cut short and for every channel count the mixer converts.
TEST(WavDecoderTest, PiecesDecodeToTheSamplesOfTheWholeFile)
{
    const auto ima4 = AudioTest::ImaAdpcm(4, 192000);
    const auto ima1 = AudioTest::ImaAdpcm(1, 22050);
    const auto ms2 = AudioTest::MsAdpcm(2, 44100);
    const PieceCase cases[] = {
        {"4-channel IMA ADPCM at 192 kHz, the last block cut", ima4,
         Cut(AudioTest::AdpcmNoise(ima4, 40), 300), 2},
        {"mono IMA ADPCM at 22050 Hz", ima1, AudioTest::AdpcmNoise(ima1, 30), 1},
        {"stereo MS ADPCM, the last block cut", ms2, Cut(AudioTest::AdpcmNoise(ms2, 25), 100), 2},
        {"6-channel 16-bit PCM", {1, 6, 48000, 16, 12, {}}, Noise(12 * 5000 + 7), 2},
        {"mono 8-bit PCM", {1, 1, 8000, 8, 1, {}}, Noise(20000), 1},
    };
    for (const PieceCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = TempWav();
        AudioTest::WriteFormatWav(path, c.format, c.data.size(), c.data);
        const std::vector<float> whole = ReadAll(path, uint64_t{1} << 30, c.channels);
        ASSERT_GT(whole.size(), 0u);
        for (const uint64_t pieceBytes : {uint64_t{1}, uint64_t{5000}})
        {
            SCOPED_TRACE(pieceBytes);
            EXPECT_EQ(ReadAll(path, pieceBytes, c.channels), whole);
        }
    }
    std::filesystem::remove_all(std::filesystem::path(TempWav()).parent_path());
}
