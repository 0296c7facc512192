#pragma once
#include "platform/AudioVoiceHandle.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace Platform
{
class AudioClip;

// The voices and their mix, with no device and no locking: the device calls Mix under its lock, tests call
// everything directly. Mixing writes MixChannels interleaved floats per frame, clipped to [-1, 1].
class AudioMixer
{
public:
    static constexpr int VoiceCount = 36;
    static constexpr int MostImportant = 0;
    static constexpr int LeastImportant = 256;
    static constexpr int DefaultPriority = 128;

    // Starts the clip at frame 0, audible at once. With every voice busy the least important one is taken
    // (the oldest among equals), never one more important than this play; then the play gets a null handle.
    // An empty or null clip gets a null handle too.
    AudioVoiceHandle Play(const AudioClip* clip, bool loop, float volume = 1.0f,
                          int priority = DefaultPriority);

    // Handles that no longer address their play are ignored.
    void Stop(AudioVoiceHandle voice);
    void SetVolume(AudioVoiceHandle voice, float volume);
    void SetPaused(AudioVoiceHandle voice, bool paused);
    void SetPriority(AudioVoiceHandle voice, int priority);

    // True from the play until it is stopped, ends or is taken over; a paused voice still plays.
    bool IsPlaying(AudioVoiceHandle voice) const;
    bool IsPaused(AudioVoiceHandle voice) const;
    // The voice's volume, or nothing for a stale handle.
    std::optional<float> Volume(AudioVoiceHandle voice) const;
    // Frames played so far, or nothing for a stale handle.
    std::optional<size_t> Position(AudioVoiceHandle voice) const;
    int BusyVoices() const;
    // Plays started so far; a play that got a null handle does not count.
    uint64_t PlaysStarted() const { return playsStarted; }

    // Silences every voice that plays this clip (before its samples are freed).
    void StopClip(const AudioClip* clip);
    void StopAll();

    // Overwrites out with frames frames of the mix of every busy, unpaused voice.
    void Mix(float* out, size_t frames);

private:
    struct Voice
    {
        const AudioClip* clip = nullptr;
        size_t position = 0;
        float volume = 1.0f;
        int priority = DefaultPriority;
        bool loop = false;
        bool paused = false;
        uint32_t generation = 0;
        uint64_t startOrder = 0;
    };

    Voice* Find(AudioVoiceHandle voice);
    const Voice* Find(AudioVoiceHandle voice) const;
    int ChooseSlot(int priority) const;
    static void MixVoice(Voice& voice, float* out, size_t frames);

    std::array<Voice, VoiceCount> voices{};
    uint64_t playsStarted = 0;
};
} // namespace Platform
