#pragma once
#include "platform/AudioMixer.h"
#include "platform/AudioSoundHandle.h"
#include "platform/AudioVoiceHandle.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform
{
class AudioClip;

// The sound output: the default SDL output device feeding an AudioMixer, and the decoded sounds it plays.
// Every call from the game locks the device around the mixer; the device's own thread only mixes.
// Silent (no output device): loads give null sounds, plays null voices, and every call does nothing.
// Offline: no device, but loads and plays work and Render pulls the mix (for tests and tools).
class AudioDevice
{
public:
    enum class Mode
    {
        Output,
        Offline,
        Silent
    };

    // The decoded bytes all loaded sounds may take together: the shipped ones take about 13 MB, and two
    // ten-minute stereo tracks (200 MB each) still fit beside them.
    static constexpr std::uintmax_t DefaultSoundBudget = std::uintmax_t{512} << 20;

    // Opens the default output device; Output mode that cannot open one falls back to Silent. Loads
    // that would take the decoded sounds past soundBudget bytes are refused.
    explicit AudioDevice(Mode wanted = Mode::Output, std::uintmax_t soundBudget = DefaultSoundBudget);
    // Closes the device first (no mix runs after that), then frees the samples.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    Mode GetMode() const { return mode; }
    bool IsSilent() const { return mode == Mode::Silent; }

    // Decodes the whole file; a null sound when it cannot, when it would take the sounds past their
    // budget, or when silent. why, when given, says what is wrong with a file that cannot be a sound;
    // silent, only what the file system tells without reading it.
    AudioSoundHandle Load(const std::string& path, std::string* why = nullptr);
    // The bytes the loaded sounds take, counted against the budget.
    std::uintmax_t DecodedBytes() const { return decodedBytes; }
    AudioVoiceHandle Play(AudioSoundHandle sound, bool loop, float volume = 1.0f,
                          int priority = AudioMixer::DefaultPriority);
    void Stop(AudioVoiceHandle voice);
    void SetVolume(AudioVoiceHandle voice, float volume);
    void SetPaused(AudioVoiceHandle voice, bool paused);
    void SetPriority(AudioVoiceHandle voice, int priority);
    bool IsPlaying(AudioVoiceHandle voice) const;
    bool IsPaused(AudioVoiceHandle voice) const;
    std::optional<float> Volume(AudioVoiceHandle voice) const;
    std::optional<size_t> Position(AudioVoiceHandle voice) const;
    uint64_t PlaysStarted() const;

    // Offline mode only: mixes frames frames into out (MixChannels floats a frame). Zeros otherwise.
    void Render(float* out, size_t frames);

private:
    bool OpenOutput();
    const AudioClip* Clip(AudioSoundHandle sound) const;
    static void FillBuffer(void* user, uint8_t* stream, int length);

    // Holds the device lock for one call from the game thread.
    class Lock
    {
    public:
        explicit Lock(uint32_t device);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        uint32_t device;
    };

    Mode mode;
    uint32_t device = 0;
    bool subsystemStarted = false;
    std::uintmax_t soundBudget;
    std::uintmax_t decodedBytes = 0;
    std::vector<std::unique_ptr<AudioClip>> clips;
    AudioMixer mixer;
};
} // namespace Platform
