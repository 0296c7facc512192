/*
 * Wraps the platform audio device. Each file path is decoded once into a cache whose sound handle
 * every record naming that path shares. Plays pass the record's volume and priority to the device.
 * Pausing walks every record loaded so far.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundData.h"

namespace KestrelEngine
{
namespace
{
// Sentinels for "unset", matching SoundData's default volume of -1 and Play's priority of -1.
constexpr float NoVolume = -1.0f;
constexpr int NoPriority = -1;
} // namespace

AudioEngine::AudioEngine() : AudioEngine(Platform::AudioDevice::Mode::Output) {}

AudioEngine::AudioEngine(Platform::AudioDevice::Mode mode, std::uintmax_t soundBudget)
    : device(mode, soundBudget)
{
}

// The records may already be gone (the factory owns them and can die first): the device alone closes the
// output and frees the samples.
AudioEngine::~AudioEngine() = default;

void AudioEngine::LoadSound(SoundData& sound, const std::string& path)
{
    // A failed decode is cached too, so a later load of the same path reuses its empty sound and
    // problem without retrying.
    auto found = decoded.find(path);
    if (found == decoded.end())
    {
        Decoded loaded;
        loaded.sound = device.Load(path, &loaded.problem);
        found = decoded.emplace(path, std::move(loaded)).first;
    }
    sound.sound = found->second.sound;
    // Each call appends, so a record loaded twice is listed twice.
    sounds.push_back(&sound);
}

std::string AudioEngine::LoadProblem(const std::string& path) const
{
    const auto found = decoded.find(path);
    return found != decoded.end() ? found->second.problem : std::string();
}

void AudioEngine::Play(SoundData& sound, bool loop, int priority)
{
    if (paused)
    {
        return;
    }
    // A loop skips this stop: the old voice keeps sounding, but its handle is overwritten below.
    if (!loop && !sound.channel.IsNull())
    {
        device.Stop(sound.channel);
        sound.playing = false;
    }
    // An unset volume of -1 plays at 1.0.
    const float volume = sound.volume != NoVolume ? sound.volume : 1.0f;
    const int chosen = priority != NoPriority ? priority : Platform::AudioMixer::DefaultPriority;
    sound.channel = device.Play(sound.sound, loop, volume, chosen);
    sound.playing = true;
}

void AudioEngine::SetPaused(bool pause)
{
    for (SoundData* sound : sounds)
    {
        if (!sound->channel.IsNull())
        {
            device.SetPaused(sound->channel, pause);
        }
    }
    // Set after the walk; Play reads it to ignore starts while paused.
    paused = pause;
}

void AudioEngine::StopChannel(const SoundData& sound)
{
    device.Stop(sound.channel);
}

void AudioEngine::SetChannelVolume(const SoundData& sound, float volume)
{
    device.SetVolume(sound.channel, volume);
}

bool AudioEngine::IsChannelPlaying(const SoundData& sound) const
{
    return device.IsPlaying(sound.channel);
}

float AudioEngine::ChannelVolume(const SoundData& sound) const
{
    // The device gives no volume for an ended or taken-over voice; -1 stands for that.
    return device.Volume(sound.channel).value_or(-1.0f);
}
} // namespace KestrelEngine
