#pragma once
#include "engine/core/Singleton.h"
#include "platform/AudioDevice.h"
#include <map>
#include <string>
#include <vector>

namespace KestrelEngine
{
struct SoundData;

// The engine's one way to the sound output. It loads files into SoundData records and plays them; the sound
// manager maps names to records. Records are only pointed to, never freed or read at teardown.
class AudioEngine : public Singleton<AudioEngine>
{
public:
    // Opens the default output; without one the engine runs silent.
    AudioEngine();
    // soundBudget: the decoded bytes all sounds may take together (tests give a small one).
    explicit AudioEngine(Platform::AudioDevice::Mode mode,
                         std::uintmax_t soundBudget = Platform::AudioDevice::DefaultSoundBudget);
    ~AudioEngine() override;

    // Loads the file (the full path) into the record's sound and lists the record, also when loading fails.
    // Each path is decoded once: later records naming it share the first decode (or its failure).
    void LoadSound(SoundData& sound, const std::string& path);
    // Why the file at path gave no sound, with the limit it broke; empty when it gave one or was never
    // loaded. A silent device reads no file and says only what the file system tells.
    std::string LoadProblem(const std::string& path) const;
    // A one-shot stops the record's previous voice first (it never overlaps itself); a loop starts a new
    // voice and forgets the previous one. Priority -1 keeps the default. Nothing starts while paused.
    void Play(SoundData& sound, bool loop, int priority);
    // Pauses or resumes the latest voice of every listed record; while paused, plays are ignored.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused; }

    // Operations on the record's latest voice; harmless when it has ended or was taken over.
    void StopChannel(const SoundData& sound);
    void SetChannelVolume(const SoundData& sound, float volume);
    bool IsChannelPlaying(const SoundData& sound) const;
    // The latest voice's volume; -1 when it has ended or was taken over.
    float ChannelVolume(const SoundData& sound) const;

    Platform::AudioDevice& Device() { return device; }

private:
    Platform::AudioDevice device;
    std::vector<SoundData*> sounds;
    struct Decoded
    {
        Platform::AudioSoundHandle sound;
        std::string problem;
    };
    std::map<std::string, Decoded> decoded;
    bool paused = false;
};
} // namespace KestrelEngine
