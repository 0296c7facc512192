/*
 * Tests the audio engine over an offline device: the test renders the mix itself and reads samples
 * back. The fixture writes a constant 0.25 WAV into a folder named by process id and removes it
 * afterwards. Next renders skip + 1 frames and returns the left sample of the last one, so 0.5
 * means two voices and 0 means silence. PositionOf reports a voice's frame position. The tests
 * cover replays, stop, stale handles after slot reuse, pause, record volume, priority, missing
 * files, a missing output device, destruction order and the singleton registry.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundData.h"
#include "platform/AudioFormat.h"
#include "platform/AudioMixer.h"
#include "platform/AudioTestWav.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

using KestrelEngine::AudioEngine;
using KestrelEngine::SoundData;
using Platform::AudioDevice;

namespace
{
// An engine over an offline device (the test pulls the mix), with a 0.25 constant sound on disk.
class AudioEngineTest : public ::testing::Test
{
protected:
    // The process id in the folder name keeps concurrent test processes from sharing files.
    AudioEngineTest()
    {
        folder =
            std::filesystem::temp_directory_path() / ("tidewell_engine_audio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        path = (folder / "quarter.wav").string();
        AudioTest::WriteWav(path, AudioTest::Constant(4410, 8192), Platform::MixRate);
    }
    ~AudioEngineTest() override { std::filesystem::remove_all(folder); }

    // Left sample of the next frame, after skipping frames.
    float Next(size_t skip = 0)
    {
        std::vector<float> out((skip + 1) * Platform::MixChannels);
        engine.Device().Render(out.data(), skip + 1);
        return out[skip * Platform::MixChannels];
    }

    size_t PositionOf(const SoundData& sound)
    {
        // 99999 comes back when the device has no position for the channel, so checks against
        // small positions fail visibly.
        return engine.Device().Position(sound.channel).value_or(99999);
    }

    std::filesystem::path folder;
    std::string path;
    AudioEngine engine{AudioDevice::Mode::Offline};
};
} // namespace

TEST_F(AudioEngineTest, AOneShotPlayedAgainStopsItsFirstVoiceAndRestarts)
{
    SoundData sound;
    engine.LoadSound(sound, path);
    // Priority -1 is the default priority throughout.
    engine.Play(sound, false, -1);
    const Platform::AudioVoiceHandle first = sound.channel;
    Next(100);
    // The voice is 101 frames in when the one-shot is played again.
    engine.Play(sound, false, -1);
    EXPECT_FALSE(engine.Device().IsPlaying(first));
    EXPECT_TRUE(engine.IsChannelPlaying(sound));
    EXPECT_TRUE(sound.playing);
    EXPECT_EQ(PositionOf(sound), 0u);
    EXPECT_FLOAT_EQ(Next(), 0.25f); // one voice, not two
}

TEST_F(AudioEngineTest, ALoopPlayedAgainStartsASecondVoiceAndForgetsTheFirst)
{
    SoundData sound;
    engine.LoadSound(sound, path);
    engine.Play(sound, true, -1);
    const Platform::AudioVoiceHandle first = sound.channel;
    engine.Play(sound, true, -1);
    EXPECT_NE(sound.channel, first);
    EXPECT_TRUE(engine.Device().IsPlaying(first));
    // Both voices sound, so the mix is 0.25 + 0.25.
    EXPECT_FLOAT_EQ(Next(), 0.5f);
}

TEST_F(AudioEngineTest, StopThenPlayRestartsFromTheBeginning)
{
    SoundData sound;
    engine.LoadSound(sound, path);
    engine.Play(sound, true, -1);
    Next(500);
    // Next(500) rendered 501 frames, so the loop is at frame 501.
    EXPECT_EQ(PositionOf(sound), 501u);
    engine.StopChannel(sound);
    EXPECT_FALSE(engine.IsChannelPlaying(sound));
    engine.Play(sound, true, -1);
    EXPECT_EQ(PositionOf(sound), 0u);
}

// A handle whose one-shot has ended must not reach a new voice that later takes the same slot.
TEST_F(AudioEngineTest, AStaleChannelStopLeavesTheSlotsNewVoiceAlone)
{
    SoundData ended;
    SoundData other;
    engine.LoadSound(ended, path);
    engine.LoadSound(other, path);
    engine.Play(ended, false, -1);
    Next(5000); // the one-shot ends by itself; its flag stays set
    EXPECT_TRUE(ended.playing);
    EXPECT_FALSE(engine.IsChannelPlaying(ended));
    engine.Play(other, true, -1); // reuses the slot
    ASSERT_EQ(other.channel.slot, ended.channel.slot);
    // Stopping and muting through the stale handle leave the new loop at full level.
    engine.StopChannel(ended);
    engine.SetChannelVolume(ended, 0.0f);
    EXPECT_TRUE(engine.IsChannelPlaying(other));
    EXPECT_FLOAT_EQ(Next(), 0.25f);
}

TEST_F(AudioEngineTest, PausingHoldsEveryVoiceAndIgnoresPlaysUntilResumed)
{
    SoundData music;
    SoundData effect;
    SoundData neverPlayed;
    engine.LoadSound(music, path);
    engine.LoadSound(effect, path);
    engine.LoadSound(neverPlayed, path);
    engine.Play(music, true, -1);
    // Renders 100 frames, so the music is at position 100.
    Next(99);

    engine.SetPaused(true);
    EXPECT_TRUE(engine.IsPaused());
    engine.Play(effect, false, -1);
    EXPECT_FALSE(effect.playing);
    EXPECT_TRUE(effect.channel.IsNull());
    // 301 paused frames are silent, and the music's position does not move.
    EXPECT_EQ(Next(300), 0.0f);
    EXPECT_TRUE(engine.IsChannelPlaying(music));
    EXPECT_EQ(PositionOf(music), 100u);

    engine.SetPaused(false);
    // The single frame after resuming moves the music from 100 to 101.
    EXPECT_FLOAT_EQ(Next(), 0.25f); // the music alone: the play asked for while paused never happens
    EXPECT_EQ(PositionOf(music), 101u);
}

// A name for the trace, the volume stored on the record, and the first left sample expected with
// it.
struct VolumeCase
{
    const char* name;
    float recordVolume;
    float expected;
};

// The record volume scales the 0.25 sample: 0.5 gives 0.125, 2 gives 0.5, 0 gives 0, and -1 leaves
// 0.25. A later SetChannelVolume(1) gives 0.25 again, so it replaces the record volume rather than
// multiplying it.
TEST_F(AudioEngineTest, TheRecordVolumeIsAppliedUnlessItIsMinusOne)
{
    const VolumeCase cases[] = {
        {"no override", -1.0f, 0.25f},
        {"zero is a volume too", 0.0f, 0.0f},
        {"half", 0.5f, 0.125f},
        {"louder", 2.0f, 0.5f},
    };
    for (const VolumeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new engine for each case keeps voices from earlier cases out of the mix.
        AudioEngine fresh(AudioDevice::Mode::Offline);
        SoundData sound;
        sound.volume = c.recordVolume;
        fresh.LoadSound(sound, path);
        fresh.Play(sound, true, -1);
        std::vector<float> out(2);
        fresh.Device().Render(out.data(), 1);
        EXPECT_FLOAT_EQ(out[0], c.expected);
        fresh.SetChannelVolume(sound, 1.0f);
        fresh.Device().Render(out.data(), 1);
        EXPECT_FLOAT_EQ(out[0], 0.25f);
    }
}

TEST_F(AudioEngineTest, PriorityMinusOneIsTheDefaultAndZeroIsNeverTaken)
{
    std::vector<std::unique_ptr<SoundData>> sounds;
    // Two more sounds than voices are loaded, so some plays must compete.
    for (int i = 0; i < Platform::AudioMixer::VoiceCount + 2; ++i)
    {
        sounds.push_back(std::make_unique<SoundData>());
        engine.LoadSound(*sounds.back(), path);
    }
    // Priority 0 fills every voice but one.
    for (int i = 0; i < Platform::AudioMixer::VoiceCount - 1; ++i)
    {
        engine.Play(*sounds[static_cast<size_t>(i)], true, 0);
    }
    // The ordinary sound at default priority takes the last free voice.
    SoundData& ordinary = *sounds[35];
    engine.Play(ordinary, true, -1);
    SoundData& regional = *sounds[36];
    engine.Play(regional, true, 0); // takes the one default-priority voice
    EXPECT_FALSE(engine.IsChannelPlaying(ordinary));
    EXPECT_TRUE(engine.IsChannelPlaying(regional));
    SoundData& late = *sounds[37];
    engine.Play(late, false, -1); // every voice is more important: refused, harmlessly
    EXPECT_FALSE(engine.IsChannelPlaying(late));
    for (int i = 0; i < Platform::AudioMixer::VoiceCount - 1; ++i)
    {
        EXPECT_TRUE(engine.IsChannelPlaying(*sounds[static_cast<size_t>(i)]));
    }
}

// A failed load leaves a null sound, yet Play still sets the playing flag without any voice
// sounding. Pausing and resuming then leave the mix silent.
TEST_F(AudioEngineTest, AFileThatFailsToLoadStaysListedAndPlaysNothing)
{
    SoundData missing;
    engine.LoadSound(missing, (folder / "missing.wav").string());
    EXPECT_TRUE(missing.sound.IsNull());
    engine.Play(missing, true, -1);
    EXPECT_TRUE(missing.playing);
    EXPECT_FALSE(engine.IsChannelPlaying(missing));
    engine.SetPaused(true);
    engine.SetPaused(false);
    EXPECT_EQ(Next(), 0.0f);
}

TEST_F(AudioEngineTest, WithoutAnOutputDeviceEveryCallStillWorks)
{
    // Set before the engine is built, so SDL cannot open a device and the engine falls back to a
    // silent device.
    setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
    AudioEngine silent;
    EXPECT_TRUE(silent.Device().IsSilent());
    SoundData sound;
    sound.volume = 0.5f;
    silent.LoadSound(sound, path);
    EXPECT_TRUE(sound.sound.IsNull());
    silent.Play(sound, false, -1);
    silent.Play(sound, true, 0);
    silent.SetChannelVolume(sound, 0.2f);
    silent.SetPaused(true);
    silent.SetPaused(false);
    EXPECT_FALSE(silent.IsChannelPlaying(sound));
    silent.StopChannel(sound);
}

// At exit the factory, which owns the records, goes before the audio engine: the engine must not read them.
TEST_F(AudioEngineTest, TheEngineOutlivesItsRecordsSafely)
{
    // SDL's dummy driver gives a real Output-mode device without sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto output = std::make_unique<AudioEngine>();
    ASSERT_EQ(output->Device().GetMode(), AudioDevice::Mode::Output);
    // Three records owned outside the engine, freed at 588 while their loops are still playing.
    auto records = std::make_unique<std::vector<SoundData>>(3);
    for (SoundData& sound : *records)
    {
        output->LoadSound(sound, path);
        output->Play(sound, true, -1);
    }
    records.reset();
    output.reset(); // closes the device, then frees the samples; ASan reports any read of a freed record
}

TEST_F(AudioEngineTest, TheSingletonIsMadeOnceAndDestroyedThroughTheRegistry)
{
    // The dummy driver lets the singleton open its default output device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioEngine* made = AudioEngine::GetInstance();
    EXPECT_EQ(AudioEngine::GetInstance(), made);
    ASSERT_FALSE(KestrelEngine::singletonRegistry.empty());
    EXPECT_EQ(KestrelEngine::singletonRegistry.back(), made);
    // Destroy frees the engine and must also remove it from the registry; otherwise a later sweep
    // would reach a freed pointer.
    made->Destroy();
    EXPECT_FALSE(AudioEngine::Exists());
    const auto& registry = KestrelEngine::singletonRegistry;
    EXPECT_EQ(std::count(registry.begin(), registry.end(), made), 0) << "the freed engine is still listed";
}
