// Decoding WAV files into clips at the mix rate: what a file may be, why one is refused, and what
// down-sampling keeps and removes.
#include "platform/AudioClip.h"
#include "platform/AudioFormat.h"
#include "platform/AudioTestWav.h"
#include "support/AfterLook.h"
#include "support/OddFile.h"
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <malloc.h>
#include <memory>
#include <span>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using Platform::AudioClip;

namespace
{
std::filesystem::path TempFolder()
{
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tidewell_clip_" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(folder);
    return folder;
}

// The peak amplitude of the component at hz in the clip's first channel (a single DFT bin).
double Level(const AudioClip& clip, double hz)
{
    const size_t frames = clip.FrameCount();
    const auto width = static_cast<size_t>(clip.Channels());
    std::complex<double> sum;
    for (size_t i = 0; i < frames; ++i)
    {
        const double angle = -2.0 * 3.14159265358979323846 * hz * static_cast<double>(i) / Platform::MixRate;
        sum += static_cast<double>(clip.Data()[i * width]) * std::polar(1.0, angle);
    }
    return 2.0 * std::abs(sum) / static_cast<double>(frames);
}

double Decibels(double amplitude)
{
    return 20.0 * std::log10(std::max(amplitude, 1e-12));
}

struct ToneCase
{
    int rate;
    double hz;        // the tone in the file, one second long
    double amplitude; // of the tone, 1 = full scale
    double heardAt;   // where the mix rate puts it: itself, or where it folds back
    double low;       // the level heard there, in dB relative to full scale
    double high;
};
} // namespace

// A tone above what the mix rate can hold is filtered out before it can fold back into the audible band;
// one within it keeps its level. Every tone is whole cycles a second, so the loop meets itself too.
TEST(AudioClipTest, DownSamplingRemovesWhatWouldFoldBackAndKeepsTheBand)
{
    const double half = Decibels(0.5);
    const ToneCase cases[] = {
        {96000, 30000.0, 1.0, 14100.0, -200.0, -60.0},
        {88200, 30000.0, 1.0, 14100.0, -200.0, -60.0},
        {192000, 60000.0, 1.0, 15900.0, -200.0, -60.0},
        {96000, 1000.0, 0.5, 1000.0, half - 0.5, half + 0.5},
        {48000, 1000.0, 0.5, 1000.0, half - 0.5, half + 0.5},
        {192000, 1000.0, 0.5, 1000.0, half - 0.5, half + 0.5},
        {96000, 15000.0, 0.5, 15000.0, half - 0.5, half + 0.5},
        {96000, 19000.0, 0.5, 19000.0, half - 0.5, half + 0.5},
        {96000, 25000.0, 1.0, 19100.0, -200.0, -55.0},        // the edge of the stop band
        {44101, 1000.0, 0.5, 1000.0, half - 0.5, half + 0.5}, // a rate whose phases are rounded
    };
    for (const ToneCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.hz) + " Hz at " + std::to_string(c.rate) + " Hz");
        const std::string path = (TempFolder() / "tone.wav").string();
        AudioTest::WriteWav(path, AudioTest::Sine(static_cast<size_t>(c.rate), c.hz, c.rate, c.amplitude),
                            c.rate);
        const auto clip = AudioClip::LoadWav(path);
        ASSERT_NE(clip, nullptr);
        ASSERT_EQ(clip->FrameCount(), static_cast<size_t>(Platform::MixRate));
        const double level = Decibels(Level(*clip, c.heardAt));
        EXPECT_GE(level, c.low);
        EXPECT_LE(level, c.high);
        // Seamless: the step from the last frame back to the first is no larger than any other.
        const float* data = clip->Data();
        float biggestStep = 0.0f;
        for (size_t i = 0; i + 1 < clip->FrameCount(); ++i)
        {
            biggestStep = std::max(biggestStep, std::fabs(data[i + 1] - data[i]));
        }
        EXPECT_LE(std::fabs(data[0] - data[clip->FrameCount() - 1]), biggestStep + 1e-4f);
    }
}

namespace
{
struct RefusalCase
{
    const char* what;
    std::function<std::string()> make; // writes the file, returns its path
    const char* why;                   // a part of the reason given
};

// Each case's file is refused with its reason; the files go afterwards.
void ExpectRefused(std::span<const RefusalCase> cases)
{
    for (const RefusalCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_EQ(AudioClip::LoadWav(c.make(), &why), nullptr);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    std::filesystem::remove_all(TempFolder());
}

std::string Write(const char* name, const AudioTest::WavFormat& format, uint64_t dataBytes,
                  std::vector<uint8_t> data = std::vector<uint8_t>(4096, 0x11))
{
    const std::string path = (TempFolder() / name).string();
    AudioTest::WriteFormatWav(path, format, dataBytes, data);
    return path;
}
} // namespace

// Each refusal says why, with the limit broken; the big ones are refused before the file is read.
TEST(AudioClipTest, RefusalsSayWhyWithTheLimit)
{
    const RefusalCase cases[] = {
        {"missing", [] { return (TempFolder() / "missing.wav").string(); }, "there is no such file"},
        {"a folder",
         []
         {
             std::filesystem::create_directories(TempFolder() / "folder.wav");
             return (TempFolder() / "folder.wav").string();
         },
         "it is a folder, not a regular file"},
        {"a pipe",
         []
         {
             const std::string path = (TempFolder() / "pipe.wav").string();
             mkfifo(path.c_str(), 0600);
             return path;
         },
         "it is a pipe, not a regular file"},
        {"2.2 GB (sparse)", [] { return Write("huge.wav", {}, 2200ull << 20); },
         "the file is 2201 MB; a sound file may be at most 256 MB"},
        {"GSM 6.10",
         [] {
             return Write("gsm.wav", {0x31, 1, 8000, 0, 65, {2, 0, 64, 1}}, 6500);
         },
         "it cannot be decoded: "},
        {"64-bit float",
         [] {
             return Write("double.wav", {3, 1, 44100, 64, 8, {}}, 8000);
         },
         "it cannot be decoded: "},
        {"6 kHz",
         [] {
             return Write("slow.wav", {1, 1, 6000, 16, 2, {}}, 4000);
         },
         "its rate of 6000 Hz is outside the 8000 to 192000 Hz the mixer takes"},
        {"11 minutes of 8-bit at 8 kHz",
         [] {
             return Write("long.wav", {1, 1, 8000, 8, 1, {}}, 11ull * 60 * 8000);
         },
         "it lasts 11.0 minutes; a sound may last at most 10 minutes"},
        {"an hour of IMA ADPCM",
         [] {
             return Write("long_adpcm.wav", {0x11, 1, 8000, 4, 256, {2, 0, 0xF9, 1}}, 3600ull * 8000 / 2);
         },
         "it lasts 59.2 minutes; a sound may last at most 10 minutes"},
    };
    ExpectRefused(cases);
}

namespace
{
struct LookerCase
{
    const char* what;
    std::function<std::string(const std::string& path)> why; // the reason the sound at path is refused
};
} // namespace

// A pipe put at a sound's name once its name has been looked at is refused at once, as a pipe: opening a
// pipe by its name waits for a writer that never comes, and the game would hang at its start.
TEST(AudioClipTest, APipePutAtASoundsNameIsRefusedWithoutWaiting)
{
    const LookerCase cases[] = {
        {"LoadWav",
         [](const std::string& path)
         {
             std::string why;
             return AudioClip::LoadWav(path, &why) == nullptr ? why : "loaded";
         }},
        {"CheckFile", [](const std::string& path) { return AudioClip::CheckFile(path); }},
    };
    for (const LookerCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = Write((std::string(c.what) + ".wav").c_str(), {1, 1, 8000, 16, 2, {}}, 4096);
        const TestSupport::AfterLook look(
            path, TestSupport::AfterLook::Look::Name,
            [&path] { TestSupport::OddFile::Place(path, TestSupport::OddFile::Kind::Pipe); });
        std::future<std::string> why = std::async(std::launch::async, c.why, path);
        if (why.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
        {
            // A writer lets the blocked open return, so the test ends.
            const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
            {
                close(writer);
            }
            why.wait();
            ADD_FAILURE() << "the load waited on the pipe";
            continue;
        }
        EXPECT_EQ(why.get(), "it is a pipe, not a regular file");
    }
    std::filesystem::remove_all(TempFolder());
}

// Just under the length limit still loads: the limit is on the sound's duration, not on its size at the
// mix rate (8 kHz becomes five and a half times as many frames).
TEST(AudioClipTest, ASoundJustUnderTenMinutesLoads)
{
    const std::string path = Write("under.wav", {1, 1, 8000, 8, 1, {}}, 599ull * 8000);
    std::string why;
    const auto clip = AudioClip::LoadWav(path, &why);
    ASSERT_NE(clip, nullptr) << why;
    EXPECT_EQ(clip->FrameCount(), 599u * Platform::MixRate);
    std::filesystem::remove_all(TempFolder());
}

namespace
{
struct BudgetCase
{
    const char* what;
    AudioTest::WavFormat format;
    uint32_t frames;
    uint64_t decodedBytes; // at the mix rate, as floats
};
} // namespace

// A sound is counted as it takes memory at the mix rate: it loads when it fills the budget's rest to
// the byte and is refused, with the budget, one byte before that (told from the header, before decoding).
TEST(AudioClipTest, ASoundIsRefusedWhenItsDecodedBytesWouldPassTheBudget)
{
    const uint64_t limit = uint64_t{1} << 20;
    const BudgetCase cases[] = {
        {"8-bit stereo at 8 kHz", {1, 2, 8000, 8, 2, {}}, 8000, 44100 * 2 * 4},
        {"16-bit mono at 22050 Hz", {1, 1, 22050, 16, 2, {}}, 22050, 44100 * 1 * 4},
        {"16-bit stereo at 48 kHz", {1, 2, 48000, 16, 4, {}}, 48000, 44100 * 2 * 4},
    };
    for (const BudgetCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = Write("budget.wav", c.format, uint64_t{c.frames} * c.format.blockAlign);
        std::string why;
        const auto fits = AudioClip::LoadWav(path, &why, {limit, limit - c.decodedBytes});
        ASSERT_NE(fits, nullptr) << why;
        EXPECT_EQ(fits->Bytes(), c.decodedBytes);
        EXPECT_EQ(AudioClip::LoadWav(path, &why, {limit, limit - c.decodedBytes + 1}), nullptr);
        EXPECT_NE(why.find("and all sounds together may take at most 1 MB"), std::string::npos) << why;
    }
    std::filesystem::remove_all(TempFolder());
}

namespace
{
// What SDL has allocated and the most it has had at once, while installed.
struct SdlMemoryCount
{
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
    static inline std::uintmax_t now = 0;
    static inline std::uintmax_t most = 0;

    static void* Counted(void* block)
    {
        now += block != nullptr ? malloc_usable_size(block) : 0;
        most = std::max(most, now);
        return block;
    }
    static void Uncount(void* block)
    {
        now -= block != nullptr ? std::min<std::uintmax_t>(now, malloc_usable_size(block)) : 0;
    }

    SdlMemoryCount()
    {
        SDL_GetMemoryFunctions(&malloc, &calloc, &realloc, &free);
        now = most = 0;
        SDL_SetMemoryFunctions([](size_t size) { return Counted(std::malloc(size)); },
                               [](size_t count, size_t size) { return Counted(std::calloc(count, size)); },
                               [](void* block, size_t size)
                               {
                                   Uncount(block);
                                   return Counted(std::realloc(block, size));
                               },
                               [](void* block)
                               {
                                   Uncount(block);
                                   std::free(block);
                               });
    }
    ~SdlMemoryCount() { SDL_SetMemoryFunctions(malloc, calloc, realloc, free); }
};
} // namespace

// Ten seconds of 4-channel IMA ADPCM at 192 kHz are a 3.9 MB file that SDL decodes to 15.5 MB of 16-bit
// samples: decoded a piece at a time, SDL holds no more than a few megabytes at once.
TEST(AudioClipTest, DecodingA4ChannelAdpcmSoundHoldsAPieceOfItAtATime)
{
    const AudioTest::WavFormat format = AudioTest::ImaAdpcm(4, 192000);
    const size_t blocks = 10 * 192000 / 505 + 1;
    const std::string path =
        Write("adpcm4.wav", format, blocks * format.blockAlign, AudioTest::AdpcmNoise(format, 64));
    std::unique_ptr<AudioClip> clip;
    std::uintmax_t most = 0;
    {
        const SdlMemoryCount count;
        clip = AudioClip::LoadWav(path);
        most = SdlMemoryCount::most;
    }
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->FrameCount(),
              static_cast<size_t>(std::llround(blocks * 505.0 * Platform::MixRate / 192000)));
    EXPECT_LT(most, std::uintmax_t{8} << 20);
    std::filesystem::remove_all(TempFolder());
}

namespace
{
// The bytes this process has read from files so far, as the kernel counts them.
std::uintmax_t BytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uintmax_t value = 0;
    while (io >> key >> value)
    {
        if (key == "rchar:")
        {
            return value;
        }
    }
    return 0;
}
} // namespace

// A sound refused by its rate, its length or the budget is refused from its header and chunk list: none
// of its samples is read.
TEST(AudioClipTest, RefusalsReadOnlyTheHeaderAndChunkList)
{
    const uint64_t budget = uint64_t{512} << 20;
    const AudioTest::WavFormat ima4 = AudioTest::ImaAdpcm(4, 192000);
    struct Case
    {
        const char* what;
        AudioTest::WavFormat format;
        uint64_t dataBytes;
        uint64_t used; // of the budget
        const char* why;
    };
    const Case cases[] = {
        {"6 kHz", {1, 1, 6000, 16, 2, {}}, 8 << 20, 0, "its rate of 6000 Hz"},
        {"11 minutes", {1, 1, 8000, 8, 1, {}}, 11ull * 60 * 8000, 0, "it lasts 11.0 minutes"},
        {"9 min 59 s of 4-channel ADPCM past the budget", ima4, (599ull * 192000 / 505 + 1) * ima4.blockAlign,
         400ull << 20, "all sounds together may take at most 512 MB"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = Write("refused.wav", c.format, c.dataBytes, {});
        std::string why;
        const std::uintmax_t before = BytesRead();
        EXPECT_EQ(AudioClip::LoadWav(path, &why, {budget, c.used}), nullptr);
        EXPECT_LT(BytesRead() - before, 64u << 10);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    std::filesystem::remove_all(TempFolder());
}

namespace
{
// A WAV file of the chunks given, in the test folder.
std::string WriteChunks(const char* name, const std::vector<AudioTest::Chunk>& chunks)
{
    const std::string path = (TempFolder() / name).string();
    AudioTest::WriteChunks(path, chunks);
    return path;
}

const AudioTest::Chunk kFormat{"fmt ", AudioTest::FormatBytes({1, 1, 22050, 16, 2, {}})};
const AudioTest::Chunk kData{"data", std::vector<uint8_t>(4096, 0x11)};

// count empty chunks that are neither the format nor the data.
std::vector<AudioTest::Chunk> Padding(size_t count)
{
    return std::vector<AudioTest::Chunk>(count, AudioTest::Chunk{"JUNK", {}});
}

std::vector<AudioTest::Chunk> Join(std::initializer_list<std::vector<AudioTest::Chunk>> parts)
{
    std::vector<AudioTest::Chunk> chunks;
    for (const auto& part : parts)
    {
        chunks.insert(chunks.end(), part.begin(), part.end());
    }
    return chunks;
}
} // namespace

// A chunk list that holds no sound is refused for what the chunk walk found wrong with it, not for what
// a decoder makes of it.
TEST(AudioClipTest, ChunkListRefusalsNameTheirCause)
{
    AudioTest::Chunk longFormat = kFormat;
    longFormat.bytes.resize(5000);
    const AudioTest::Chunk shortFormat{
        "fmt ", std::vector<uint8_t>(kFormat.bytes.begin(), kFormat.bytes.begin() + 12)};
    const RefusalCase cases[] = {
        {"a format chunk of 5000 bytes",
         [&] {
             return WriteChunks("long.wav", {longFormat, kData});
         },
         "its format chunk is 5000 bytes; a format chunk may be at most 4096 bytes"},
        {"65,536 chunks before the format and the data",
         [] {
             return WriteChunks("walk.wav", Join({Padding(65536), {kFormat, kData}}));
         },
         "its format and data chunks are not among its first 65536 chunks"},
        {"the format, then 65,535 chunks before the data",
         [] {
             return WriteChunks("walk_data.wav", Join({{kFormat}, Padding(65535), {kData}}));
         },
         "its data chunk is not among its first 65536 chunks"},
        {"the format and 65,535 chunks, then the end",
         [] {
             return WriteChunks("end.wav", Join({{kFormat}, Padding(65535)}));
         },
         "it has no data chunk"},
        {"no data chunk",
         [] {
             return WriteChunks("no_data.wav", {kFormat, {"LIST", {1, 2, 3, 4}}});
         },
         "it has no data chunk"},
        {"no format chunk", [] { return WriteChunks("no_format.wav", {kData}); }, "it has no format chunk"},
        {"a format chunk of 12 bytes",
         [&] {
             return WriteChunks("short.wav", {shortFormat, kData});
         },
         "its format chunk is 12 bytes, fewer than the 16 every format chunk holds"},
        {"an Ogg file",
         []
         {
             const std::string path = (TempFolder() / "ogg.wav").string();
             std::ofstream(path, std::ios::binary) << "OggS" << std::string(100, '\0');
             return path;
         },
         "it is not a WAV file"},
    };
    ExpectRefused(cases);
}

namespace
{
struct BlockAlignCase
{
    const char* what;
    AudioTest::WavFormat format; // its honest twin gives the frame as its block align
    const char* why;             // a part of the reason it is refused; empty when it loads as its twin
};

// An extensible header of sub-format tag (PCM or float) and bits in the basic fields.
AudioTest::WavFormat Extensible(uint16_t tag, uint16_t channels, uint16_t bits, uint16_t blockAlign)
{
    std::vector<uint8_t> extra{22, 0, static_cast<uint8_t>(bits), 0, 3, 0, 0, 0};
    extra.insert(extra.end(),
                 {static_cast<uint8_t>(tag), 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
    return {0xFFFE, channels, 44100, bits, blockAlign, extra};
}

// 4410 frames of a pattern, then a frame cut short.
std::vector<uint8_t> Pattern(const AudioTest::WavFormat& format)
{
    const uint32_t frame = uint32_t{format.channels} * format.bits / 8;
    std::vector<uint8_t> data(frame * 4410u + frame - 1u);
    for (size_t i = 0; i < data.size(); ++i)
    {
        data[i] = static_cast<uint8_t>(i * 37 + i / 251);
    }
    return data;
}

// The file loads as the same file with an honest header: the same samples, judged against the budget by
// the same length.
void ExpectLoadsAsItsHonestTwin(const AudioTest::WavFormat& format)
{
    const std::vector<uint8_t> data = Pattern(format);
    AudioTest::WavFormat honestFormat = format;
    honestFormat.blockAlign = static_cast<uint16_t>(format.channels * format.bits / 8);
    const auto honest = AudioClip::LoadWav(Write("honest.wav", honestFormat, data.size(), data));
    ASSERT_NE(honest, nullptr);
    std::string why;
    const auto twin =
        AudioClip::LoadWav(Write("dishonest.wav", format, data.size(), data), &why, {honest->Bytes(), 0});
    ASSERT_NE(twin, nullptr) << why;
    ASSERT_EQ(twin->Bytes(), honest->Bytes());
    const auto* bytes = reinterpret_cast<const uint8_t*>(honest->Data());
    EXPECT_TRUE(std::equal(bytes, bytes + honest->Bytes(), reinterpret_cast<const uint8_t*>(twin->Data())));
}
} // namespace

// A PCM or float header whose block align is 0 or divides the frame loads as its honest twin. One wider
// than the frame may hold samples padded in wider slots, which read as packed frames play as noise or
// twice their length: it is refused, with both numbers. One that is smaller and divides nothing is SDL's
// to refuse.
TEST(AudioClipTest, ABlockAlignLoadsAsItsHonestTwinOnlyWhenItIsZeroOrDividesTheFrame)
{
    const BlockAlignCase cases[] = {
        {"16-bit, 3 channels, block align 2", {1, 3, 44100, 16, 2, {}}, ""},
        {"24-bit stereo, block align 1", {1, 2, 44100, 24, 1, {}}, ""},
        {"24-bit stereo, block align 0", {1, 2, 44100, 24, 0, {}}, ""},
        {"24-bit stereo in 4-byte slots, block align 8",
         {1, 2, 44100, 24, 8, {}},
         "its block align is 8 bytes, wider than its 6-byte frames: samples padded in wider slots are not "
         "read"},
        {"16-bit mono in 4-byte slots, block align 4",
         {1, 1, 44100, 16, 4, {}},
         "its block align is 4 bytes, wider than its 2-byte frames"},
        {"32-bit float mono, block align 8",
         {3, 1, 44100, 32, 8, {}},
         "its block align is 8 bytes, wider than its 4-byte frames"},
        {"extensible 24-bit stereo, block align 8", Extensible(1, 2, 24, 8),
         "its block align is 8 bytes, wider than its 6-byte frames"},
        {"24-bit stereo, block align 4",
         {1, 2, 44100, 24, 4, {}},
         "it cannot be decoded: Unsupported block alignment"},
    };
    for (const BlockAlignCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (*c.why == '\0')
        {
            ExpectLoadsAsItsHonestTwin(c.format);
            continue;
        }
        const std::vector<uint8_t> data = Pattern(c.format);
        std::string why;
        EXPECT_EQ(AudioClip::LoadWav(Write("refused.wav", c.format, data.size(), data), &why), nullptr);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    std::filesystem::remove_all(TempFolder());
}
