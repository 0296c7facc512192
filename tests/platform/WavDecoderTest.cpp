// Decoding a WAV file a piece at a time gives the samples decoding it whole gives.
#include "platform/WavDecoder.h"
#include "platform/AudioTestWav.h"
#include "platform/WavChunks.h"
#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <malloc.h>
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

namespace
{
struct BlockAlignCase
{
    const char* what;
    uint16_t channels;
    uint16_t bits;
    uint16_t blockAlign; // 0, or one that divides the frame but is not the frame
};

const BlockAlignCase kDishonest[] = {
    {"16-bit, 3 channels, block align 1", 3, 16, 1}, {"16-bit, 3 channels, block align 2", 3, 16, 2},
    {"16-bit, 6 channels, block align 1", 6, 16, 1}, {"16-bit, 6 channels, block align 2", 6, 16, 2},
    {"24-bit stereo, block align 1", 2, 24, 1},      {"24-bit stereo, block align 2", 2, 24, 2},
    {"24-bit stereo, block align 3", 2, 24, 3},      {"24-bit stereo, block align 0", 2, 24, 0},
};

uint16_t Frame(const BlockAlignCase& c)
{
    return static_cast<uint16_t>(c.channels * c.bits / 8);
}

// The case's PCM file with the given block align: 3000 frames of noise and a frame cut short.
void WritePcm(const std::string& path, const BlockAlignCase& c, uint16_t blockAlign)
{
    const std::vector<uint8_t> data = Noise(Frame(c) * 3001u - 1u);
    AudioTest::WriteFormatWav(path, {1, c.channels, 48000, c.bits, blockAlign, {}}, data.size(), data);
}

bool SameBytes(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}
} // namespace

// A PCM header whose block align is 0 or only divides the frame decodes as its honest twin, to the byte,
// however the file is cut into pieces: no piece splits a frame.
TEST(WavDecoderTest, ADishonestPcmBlockAlignDecodesAsItsHonestTwin)
{
    const std::string path = TempWav();
    for (const BlockAlignCase& c : kDishonest)
    {
        SCOPED_TRACE(c.what);
        WritePcm(path, c, Frame(c));
        const std::vector<float> honest = ReadAll(path, uint64_t{1} << 30, 2);
        ASSERT_EQ(honest.size(), 3000u * 2);
        WritePcm(path, c, c.blockAlign);
        for (const uint64_t pieceBytes : {uint64_t{1}, uint64_t{5000}, WavDecoder::DefaultPieceBytes})
        {
            SCOPED_TRACE(pieceBytes);
            EXPECT_TRUE(SameBytes(ReadAll(path, pieceBytes, 2), honest));
        }
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

namespace
{
// While installed, every block SDL allocates or grows starts as fill: a decode that hands on bytes SDL
// never wrote gives floats that change with it.
struct SdlFreshMemory
{
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
    static inline uint8_t fill = 0;

    static void* Filled(size_t size)
    {
        void* block = std::malloc(size);
        if (block != nullptr)
        {
            std::memset(block, fill, malloc_usable_size(block));
        }
        return block;
    }
    static void* Grown(void* block, size_t size)
    {
        void* grown = Filled(size);
        if (grown != nullptr && block != nullptr)
        {
            std::memcpy(grown, block, std::min(size, malloc_usable_size(block)));
        }
        if (grown != nullptr || size == 0)
        {
            std::free(block);
        }
        return grown;
    }

    explicit SdlFreshMemory(uint8_t with)
    {
        fill = with;
        SDL_GetMemoryFunctions(&malloc, &calloc, &realloc, &free);
        SDL_SetMemoryFunctions(
            &Filled, [](size_t count, size_t size) { return std::calloc(count, size); }, &Grown,
            [](void* block) { std::free(block); });
    }
    ~SdlFreshMemory() { SDL_SetMemoryFunctions(malloc, calloc, realloc, free); }
};
} // namespace

// A PCM file decodes to the same floats whatever SDL's fresh memory held: every float comes from bytes
// of the file.
TEST(WavDecoderTest, DecodingTwiceGivesTheSameFloats)
{
    const std::string path = TempWav();
    for (const BlockAlignCase& c : kDishonest)
    {
        SCOPED_TRACE(c.what);
        WritePcm(path, c, c.blockAlign);
        std::vector<float> decoded[2];
        for (const uint8_t fill : {0x00, 0xFF})
        {
            const SdlFreshMemory memory(fill);
            decoded[fill & 1] = ReadAll(path, WavDecoder::DefaultPieceBytes, 2);
        }
        EXPECT_TRUE(SameBytes(decoded[0], decoded[1]));
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
