/*
 * Tests for AudioMixer that use in-memory clips from Ramp and Constant, mix into buffers through
 * Mix, and read back samples, positions and handle state. Ramp values name the frame they came
 * from, so a single mixed sample shows where a voice is. A handle pairs a slot with a generation;
 * the stale-handle cases check that an old generation never reaches the slot's new voice. Where a
 * case needs an untouched mixer, it builds its own instead of using the fixture's.
 */
#include "platform/AudioMixer.h"
#include "platform/AudioClip.h"
#include "platform/AudioFormat.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using Platform::AudioClip;
using Platform::AudioMixer;
using Platform::AudioVoiceHandle;

namespace
{
// Mono clip whose frame i holds (i + 1) / 1000, so a mixed sample tells which frame was played.
std::unique_ptr<AudioClip> Ramp(size_t frames)
{
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i)
    {
        // Frame i holds (i + 1) / 1000, never 0, so a ramp frame can't pass for silence. Frame 0
        // reads 0.001 and frame 100 reads 0.101.
        samples[i] = static_cast<float>(i + 1) / 1000.0f;
    }
    return std::make_unique<AudioClip>(std::move(samples), 1);
}

std::unique_ptr<AudioClip> Constant(size_t frames, float value, int channels = 1)
{
    // The vector holds frames * channels interleaved samples, each set to value.
    return std::make_unique<AudioClip>(std::vector<float>(frames * static_cast<size_t>(channels), value),
                                       channels);
}

std::vector<float> Mix(AudioMixer& mixer, size_t frames)
{
    // The buffer is filled with 99 first, so a sample that Mix never writes shows up as 99 and
    // can't pass as 0.
    std::vector<float> out(frames * Platform::MixChannels, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

class AudioMixerTest : public ::testing::Test
{
protected:
    // Play is given raw clip pointers, so the fixture holds ramp and quarter for the whole test.
    AudioMixer mixer;
    std::unique_ptr<AudioClip> ramp = Ramp(1000);
    std::unique_ptr<AudioClip> quarter = Constant(1000, 0.25f);
};
} // namespace

// A handle whose play is over must never reach the play that now owns its slot.
struct StaleCase
{
    const char* name;
    // The clip is passed in so the "taken over" case can fill every other voice with it.
    std::function<void(AudioMixer&, AudioVoiceHandle, const AudioClip&)> makeStale;
};

TEST_F(AudioMixerTest, StaleHandlesLeaveTheSlotsNewVoiceAlone)
{
    const StaleCase cases[] = {
        {"stopped", [](AudioMixer& m, AudioVoiceHandle h, const AudioClip&) { m.Stop(h); }},
        {"ended", [](AudioMixer& m, AudioVoiceHandle, const AudioClip&) { Mix(m, 2000); }},
        {"taken over",
         [](AudioMixer& m, AudioVoiceHandle, const AudioClip& clip)
         {
             // From slot 1 on, this fills the other VoiceCount - 1 slots, leaving the stale slot
             // as the oldest voice.
             for (int i = 1; i < AudioMixer::VoiceCount; ++i)
             {
                 m.Play(&clip, true);
             }
             m.Play(&clip, true); // the 37th play takes the oldest voice: the stale one
         }},
    };
    for (const StaleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioMixer fresh;
        const AudioVoiceHandle old = fresh.Play(quarter.get(), false);
        // "ended" mixes 2000 frames, past the quarter clip's 1000, so that one-shot finishes by
        // itself.
        c.makeStale(fresh, old, *quarter);
        EXPECT_FALSE(fresh.IsPlaying(old));
        // With every slot empty, the next play lands in the old slot again.
        fresh.StopAll();
        const AudioVoiceHandle now = fresh.Play(ramp.get(), true);
        // Same slot, new generation: the mixer can tell the handles apart only by generation.
        ASSERT_EQ(now.slot, old.slot);
        ASSERT_NE(now.generation, old.generation);

        // Each call through the old handle must do nothing. The mix of 0.001 proves the ramp was
        // not stopped, paused or silenced, and that it starts at frame 0.
        fresh.Stop(old);
        fresh.SetPaused(old, true);
        fresh.SetVolume(old, 0.0f);
        EXPECT_FALSE(fresh.IsPlaying(old));
        EXPECT_FALSE(fresh.IsPaused(old));
        EXPECT_FALSE(fresh.Position(old).has_value());
        EXPECT_TRUE(fresh.IsPlaying(now));
        EXPECT_FLOAT_EQ(Mix(fresh, 1)[0], 0.001f);
    }
}

TEST_F(AudioMixerTest, PauseKeepsThePositionAndStillCountsAsPlaying)
{
    const AudioVoiceHandle voice = mixer.Play(ramp.get(), false);
    Mix(mixer, 100);
    mixer.SetPaused(voice, true);
    const std::vector<float> paused = Mix(mixer, 300);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_TRUE(mixer.IsPaused(voice));
    // The 100 frames mixed before the pause are exactly 100 frames of progress, and the paused mix
    // does not move it.
    EXPECT_EQ(mixer.Position(voice), 100u);
    for (float sample : paused)
    {
        ASSERT_EQ(sample, 0.0f);
    }
    mixer.SetPaused(voice, false);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.101f); // frame 100 comes next
}

TEST_F(AudioMixerTest, LoopsWrapAndOneShotsEndWithSilence)
{
    const auto shortRamp = Ramp(10);
    const AudioVoiceHandle loop = mixer.Play(shortRamp.get(), true);
    std::vector<float> out = Mix(mixer, 25);
    // A 10-frame loop: output frame 9 is 0.010 and frame 10 wraps to clip frame 0 (0.001). Frame
    // 24 is clip frame 24 mod 10 = 4, which is 0.005, and the position after 25 frames is 25 mod
    // 10 = 5.
    EXPECT_FLOAT_EQ(out[2 * 9], 0.010f);
    EXPECT_FLOAT_EQ(out[2 * 10], 0.001f);
    EXPECT_FLOAT_EQ(out[2 * 24], 0.005f);
    EXPECT_EQ(mixer.Position(loop), 5u);

    mixer.StopAll();
    const AudioVoiceHandle once = mixer.Play(shortRamp.get(), false);
    out = Mix(mixer, 25);
    EXPECT_FLOAT_EQ(out[2 * 9], 0.010f);
    // The one-shot ends after its tenth frame, writes zeros from then on, and gives its slot back.
    EXPECT_EQ(out[2 * 10], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_EQ(mixer.BusyVoices(), 0);
}

TEST_F(AudioMixerTest, StopThenPlayRestartsFromTheFirstFrame)
{
    AudioVoiceHandle voice = mixer.Play(ramp.get(), true);
    Mix(mixer, 500);
    mixer.Stop(voice);
    // Silence comes in the very next frame after Stop, not after the loop runs out.
    EXPECT_EQ(Mix(mixer, 1)[0], 0.0f);
    voice = mixer.Play(ramp.get(), true);
    EXPECT_EQ(mixer.Position(voice), 0u);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.001f);
}

// Which voice a play takes when all 36 are busy. Voices are started in slot order, so slot 0 is the oldest.
struct StealCase
{
    const char* name;
    std::function<int(int slot)> priorityOfSlot;
    int newPriority;
    int expectedSlot; // -1: the play is refused
};

TEST_F(AudioMixerTest, AFullMixerTakesTheLeastImportantVoiceOnly)
{
    const StealCase cases[] = {
        {"equal priorities: the oldest", [](int) { return 128; }, 128, 0},
        {"one default among urgent ones", [](int slot) { return slot == 20 ? 128 : 0; }, 128, 20},
        {"all more important: refused", [](int) { return 0; }, 128, -1},
        {"least important wins over oldest", [](int slot) { return slot == 30 ? 200 : 128; }, 128, 30},
        {"urgent play among urgent ones: the oldest", [](int) { return 0; }, 0, 0},
        {"most important play takes the least important", [](int slot) { return slot < 5 ? 128 : 256; }, 0,
         5},
    };
    for (const StealCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioMixer full;
        std::vector<AudioVoiceHandle> voices;
        for (int slot = 0; slot < AudioMixer::VoiceCount; ++slot)
        {
            // In an empty mixer, plays fill slots in order; the assert makes sure slot 0 really is
            // the oldest.
            voices.push_back(full.Play(quarter.get(), true, 1.0f, c.priorityOfSlot(slot)));
            ASSERT_EQ(voices.back().slot, static_cast<uint32_t>(slot));
        }
        const AudioVoiceHandle extra = full.Play(ramp.get(), true, 1.0f, c.newPriority);
        EXPECT_EQ(full.BusyVoices(), AudioMixer::VoiceCount);
        // The cases show that a larger number is less important. A play takes the oldest voice
        // among those with the largest number, as long as that number is at least its own;
        // otherwise it is refused.
        if (c.expectedSlot < 0)
        {
            EXPECT_TRUE(extra.IsNull());
        }
        else
        {
            EXPECT_EQ(extra.slot, static_cast<uint32_t>(c.expectedSlot));
        }
        for (int slot = 0; slot < AudioMixer::VoiceCount; ++slot)
        {
            // When expectedSlot is -1, no slot matches it, so all 36 original voices must still be
            // playing.
            EXPECT_EQ(full.IsPlaying(voices[static_cast<size_t>(slot)]), slot != c.expectedSlot)
                << "slot " << slot;
        }
    }
}

TEST_F(AudioMixerTest, SetPriorityChangesWhichVoiceIsTaken)
{
    std::vector<AudioVoiceHandle> voices;
    for (int slot = 0; slot < AudioMixer::VoiceCount; ++slot)
    {
        voices.push_back(mixer.Play(quarter.get(), true, 1.0f, 0));
    }
    // Slot 7 becomes the only voice at 128 among 0s, so the next play without a priority takes it.
    mixer.SetPriority(voices[7], 128);
    EXPECT_EQ(mixer.Play(ramp.get(), false).slot, 7u);
}

struct LevelCase
{
    const char* name;
    std::vector<float> voiceLevels; // one voice of a constant clip each, at volume 1
    float volume;                   // applied to every voice
    float expected;
};

TEST_F(AudioMixerTest, VolumesScaleAndTheMixIsClipped)
{
    // Each voice's level is multiplied by its volume and then summed, and the sum is clamped to
    // [-1, 1]. For example 0.5 * 3 = 1.5 gives 1.0, and 0.75 * 4 = 3 gives 1.0.
    const LevelCase cases[] = {
        {"unity", {0.25f}, 1.0f, 0.25f},
        {"louder than one", {0.25f}, 2.0f, 0.5f},
        {"silent at zero", {0.25f}, 0.0f, 0.0f},
        {"voices add", {0.25f, 0.125f}, 1.0f, 0.375f},
        {"clipped high", {0.5f, 0.5f, 0.5f}, 1.0f, 1.0f},
        {"clipped low", {-0.5f, -0.5f, -0.5f}, 1.0f, -1.0f},
        {"volume clips too", {0.75f}, 4.0f, 1.0f},
    };
    for (const LevelCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioMixer levels;
        std::vector<std::unique_ptr<AudioClip>> clips;
        for (float level : c.voiceLevels)
        {
            clips.push_back(Constant(64, level));
            levels.Play(clips.back().get(), true, c.volume);
        }
        const std::vector<float> out = Mix(levels, 64);
        for (float sample : out)
        {
            ASSERT_FLOAT_EQ(sample, c.expected);
        }
    }
}

TEST_F(AudioMixerTest, SetVolumeActsOnTheRunningVoice)
{
    const AudioVoiceHandle voice = mixer.Play(quarter.get(), true);
    mixer.SetVolume(voice, 0.5f);
    // 0.25 * 0.5 gives 0.125.
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.125f);
}

TEST_F(AudioMixerTest, MonoFeedsBothSidesAndStereoKeepsThemApart)
{
    const auto stereo = std::make_unique<AudioClip>(std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f}, 2);
    mixer.Play(stereo.get(), false);
    mixer.Play(quarter.get(), false);
    // The stereo frames are (0.1, -0.2) and (0.3, -0.4), and mono 0.25 is added to both sides:
    // 0.35, 0.05, 0.55, -0.15. In frame 2 only the quarter clip is left.
    const std::vector<float> out = Mix(mixer, 3);
    EXPECT_FLOAT_EQ(out[0], 0.35f);
    EXPECT_FLOAT_EQ(out[1], 0.05f);
    EXPECT_FLOAT_EQ(out[2], 0.55f);
    EXPECT_FLOAT_EQ(out[3], -0.15f);
    EXPECT_FLOAT_EQ(out[4], 0.25f); // the stereo clip has ended
    EXPECT_FLOAT_EQ(out[5], 0.25f);
}

TEST_F(AudioMixerTest, NullAndEmptyClipsGiveNullHandles)
{
    const auto empty = std::make_unique<AudioClip>(std::vector<float>{}, 1);
    EXPECT_TRUE(mixer.Play(nullptr, true).IsNull());
    EXPECT_TRUE(mixer.Play(empty.get(), true).IsNull());
    // A clip with no frames gets no voice, just like a null pointer.
    EXPECT_EQ(mixer.BusyVoices(), 0);
    // The default handle and slot 99 (outside the voice range) must be ignored without touching
    // any voice.
    mixer.Stop({});
    EXPECT_FALSE(mixer.IsPlaying({}));
    EXPECT_FALSE(mixer.IsPlaying({99, 1})); // out-of-range slot
}
