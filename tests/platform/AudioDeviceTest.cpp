#include "platform/AudioDevice.h"
#include "platform/AudioClip.h"
#include "platform/AudioFormat.h"
#include "platform/AudioTestWav.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

using Platform::AudioDevice;
using Platform::AudioVoiceHandle;

namespace
{
std::filesystem::path TempFolder()
{
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tidewell_audio_" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(folder);
    return folder;
}

std::string WriteConstantWav(int16_t value, size_t frames, int rate, int channels = 1)
{
    const std::string path =
        (TempFolder() / ("constant_" + std::to_string(rate) + "_" + std::to_string(channels) + ".wav"))
            .string();
    AudioTest::WriteWav(path, AudioTest::Constant(frames * static_cast<size_t>(channels), value), rate,
                        channels);
    return path;
}

// A generated loop from the game's own sound folder (the tests run beside ../Resources).
const char* const GeneratedLoop = "../Resources/Sounds/LiquidIdle.wav";
} // namespace

// Every call must be harmless when no output device exists.
struct SilentCase
{
    const char* name;
    std::function<std::unique_ptr<AudioDevice>()> make;
};

TEST(AudioDeviceTest, SilentDevicesAcceptEveryCall)
{
    const SilentCase cases[] = {
        {"forced", [] { return std::make_unique<AudioDevice>(AudioDevice::Mode::Silent); }},
        {"driver that fails",
         []
         {
             setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
             auto device = std::make_unique<AudioDevice>();
             setenv("SDL_AUDIODRIVER", "dummy", 1);
             return device;
         }},
    };
    const std::string wav = WriteConstantWav(8000, 100, Platform::MixRate);
    for (const SilentCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto device = c.make();
        EXPECT_TRUE(device->IsSilent());
        const Platform::AudioSoundHandle sound = device->Load(wav);
        EXPECT_TRUE(sound.IsNull());
        const AudioVoiceHandle voice = device->Play(sound, true, 2.0f, 0);
        EXPECT_TRUE(voice.IsNull());
        device->SetVolume(voice, 0.5f);
        device->SetPaused(voice, true);
        device->SetPriority(voice, 3);
        device->Stop(voice);
        EXPECT_FALSE(device->IsPlaying(voice));
        EXPECT_FALSE(device->Position(voice).has_value());
        std::vector<float> out(64, 1.0f);
        device->Render(out.data(), 32);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return x == 0.0f; }));
    }
}

TEST(AudioDeviceTest, LoadDecodesToTheMixRateAndRejectsBadFiles)
{
    AudioDevice device(AudioDevice::Mode::Offline);
    EXPECT_TRUE(device.Load((TempFolder() / "missing.wav").string()).IsNull());
    const std::string garbage = (TempFolder() / "garbage.wav").string();
    std::ofstream(garbage) << "RIFF not really a wave file";
    EXPECT_TRUE(device.Load(garbage).IsNull());

    // Half the mix rate, half scale: twice the frames at the same level, on both sides.
    const Platform::AudioSoundHandle sound = device.Load(WriteConstantWav(16384, 441, Platform::MixRate / 2));
    ASSERT_FALSE(sound.IsNull());
    const AudioVoiceHandle voice = device.Play(sound, false);
    std::vector<float> out(2 * 2000);
    device.Render(out.data(), 2000);
    EXPECT_NEAR(out[0], 0.5f, 1e-3f);
    EXPECT_NEAR(out[1], 0.5f, 1e-3f);
    EXPECT_NEAR(out[2 * 881], 0.5f, 1e-3f);
    EXPECT_EQ(out[2 * 882], 0.0f); // 441 frames at 22050 Hz are 882 at the mix rate
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST(AudioDeviceTest, StereoFilesKeepTheirSides)
{
    AudioDevice device(AudioDevice::Mode::Offline);
    const std::string path = (TempFolder() / "stereo.wav").string();
    AudioTest::WriteWav(path, {8192, -8192, 8192, -8192}, Platform::MixRate, 2);
    device.Play(device.Load(path), true, 1.0f);
    std::vector<float> out(4);
    device.Render(out.data(), 2);
    EXPECT_NEAR(out[0], 0.25f, 1e-4f);
    EXPECT_NEAR(out[1], -0.25f, 1e-4f);
}

// The resampler reads a sound as a circle, so a generated loop still meets itself without a jump.
TEST(AudioDeviceTest, DecodedLoopsStaySeamless)
{
    const auto clip = Platform::AudioClip::LoadWav(GeneratedLoop);
    ASSERT_NE(clip, nullptr);
    const float* data = clip->Data();
    const size_t frames = clip->FrameCount();
    EXPECT_EQ(frames % Platform::MixRate, 0u); // whole seconds, no frame lost in the conversion
    float biggestStep = 0.0f;
    for (size_t i = 0; i + 1 < frames; ++i)
    {
        biggestStep = std::max(biggestStep, std::fabs(data[i + 1] - data[i]));
    }
    EXPECT_LE(std::fabs(data[0] - data[frames - 1]), biggestStep);
}

TEST(AudioDeviceTest, OpensTheDefaultOutputAndPlaysThroughIt)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1); // a device that always opens and discards what it plays
    AudioDevice device;
    ASSERT_EQ(device.GetMode(), AudioDevice::Mode::Output);
    const AudioVoiceHandle voice = device.Play(device.Load(GeneratedLoop), true, 0.5f, 10);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.SetPaused(voice, true);
    EXPECT_TRUE(device.IsPaused(voice));
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
}

namespace
{
// Waits (bounded) until the file the disk driver writes has reached size bytes.
bool WaitForSize(const std::string& path, std::uintmax_t size)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::error_code error;
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (std::filesystem::file_size(path, error) >= size && !error)
        {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::uintmax_t SizeNow(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// Exactly size bytes from offset on (fewer only when the file is shorter): the driver keeps writing while
// the test reads, so reading to the end would chase a growing file.
std::vector<char> ReadWindow(const std::string& path, std::uintmax_t offset, std::uintmax_t size)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::vector<char> bytes(static_cast<size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}
} // namespace

// SDL's disk driver writes what the device plays into a file: a playing loop leaves sound in it, a paused one
// silence.
TEST(AudioDeviceTest, DiskOutputHoldsTheLoopAndThenSilenceWhilePaused)
{
    const std::string file = (TempFolder() / "disk_output.raw").string();
    std::filesystem::remove(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    // A few milliseconds a buffer: faster than real time, yet the file grows by about 1.6 MB a second
    // rather than as fast as a busy machine lets the driver's thread spin.
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    // The device is closed (its thread gone) before the file is removed.
    auto device = std::make_unique<AudioDevice>();
    ASSERT_EQ(device->GetMode(), AudioDevice::Mode::Output);
    const Platform::AudioSoundHandle sound = device->Load(GeneratedLoop);
    const AudioVoiceHandle voice = device->Play(sound, true);
    ASSERT_TRUE(device->IsPlaying(voice));

    // The device writes silence from the moment it opens, and buffers mixed before a call may still be on
    // their way to the file: each window starts well past the size the file had at the call.
    constexpr std::uintmax_t chunk = 64 * 1024;
    const std::uintmax_t playingAt = SizeNow(file) + chunk;
    ASSERT_TRUE(WaitForSize(file, playingAt + chunk));
    const std::vector<char> playing = ReadWindow(file, playingAt, chunk);
    ASSERT_EQ(playing.size(), chunk);
    EXPECT_TRUE(std::any_of(playing.begin(), playing.end(), [](char byte) { return byte != 0; }));

    device->SetPaused(voice, true);
    const std::uintmax_t pausedAt = SizeNow(file) + chunk;
    ASSERT_TRUE(WaitForSize(file, pausedAt + chunk));
    const std::vector<char> paused = ReadWindow(file, pausedAt, chunk);
    ASSERT_EQ(paused.size(), chunk);
    EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](char byte) { return byte == 0; }));
    EXPECT_TRUE(device->IsPlaying(voice));
    device.reset();
    std::filesystem::remove(file);
}

// A length field past the end of the file (a cut-off download, a hostile header) decodes the samples
// that are there, without asking for the length it claims.
TEST(AudioDeviceTest, ChunkLengthsPastTheEndOfTheFileDecodeWhatTheFileHolds)
{
    constexpr size_t frames = 2000;
    const std::string path = WriteConstantWav(1000, frames, Platform::MixRate);
    const size_t whole = Platform::AudioClip::LoadWav(path)->FrameCount();
    struct Case
    {
        const char* what;
        std::streamoff at; // of the little-endian length
        char top;          // its highest byte
    };
    const Case cases[] = {{"data chunk of 4 GB", 40, '\xff'}, {"RIFF chunk of 4 GB", 4, '\xff'}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string cut = (TempFolder() / "long_length.wav").string();
        std::filesystem::copy_file(path, cut, std::filesystem::copy_options::overwrite_existing);
        std::fstream file(cut, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(c.at + 3);
        file.put(c.top);
        file.close();
        const std::unique_ptr<Platform::AudioClip> clip = Platform::AudioClip::LoadWav(cut);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->FrameCount(), whole);
    }
}

// A small file at a tiny rate would decode to hundreds of megabytes at the mix rate.
TEST(AudioDeviceTest, RatesOutsideTheAcceptedRangeAreRefusedAndTheRestStayWithinTheirSize)
{
    struct Case
    {
        int rate;
        bool loads;
    };
    const Case cases[] = {{1, false},    {100, false},   {7999, false},   {8000, true},
                          {44100, true}, {192000, true}, {192001, false}, {1000000, false}};
    constexpr size_t frames = 2000; // a 4 KB file
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        const std::unique_ptr<Platform::AudioClip> clip =
            Platform::AudioClip::LoadWav(WriteConstantWav(1000, frames, c.rate));
        EXPECT_EQ(clip != nullptr, c.loads);
        if (clip != nullptr)
        {
            EXPECT_LE(clip->FrameCount(), frames * Platform::MixRate / Platform::AudioClip::MinRate + 1);
        }
    }
}
