/*
 * Plays the game's sound through an SDL output device whose own thread calls FillBuffer to pull
 * the mix from the AudioMixer. Calls from the game take the device lock around each mixer call.
 * Loaded clips are owned by clips and addressed by 1-based sound handles. decodedBytes adds up
 * their sizes and is passed to the next LoadWav as the budget already used. Offline and Silent
 * modes leave device at 0, so Lock does nothing and only Render (Offline) mixes.
 */
#include "platform/AudioDevice.h"
#include "platform/AudioClip.h"
#include "platform/AudioFormat.h"
#include <SDL.h>
#include <algorithm>

namespace Platform
{
namespace
{
// Frames per SDL callback buffer: at 44100 Hz, 1024 frames is about 23 ms of sound.
constexpr Uint16 BufferFrames = 1024;
}

AudioDevice::Lock::Lock(uint32_t device) : device(device)
{
    // Device 0 means no device thread exists (Offline, Silent), so there is nothing to exclude.
    if (device != 0)
    {
        SDL_LockAudioDevice(device);
    }
}

AudioDevice::Lock::~Lock()
{
    if (device != 0)
    {
        SDL_UnlockAudioDevice(device);
    }
}

AudioDevice::AudioDevice(Mode wanted, std::uintmax_t soundBudget) : mode(wanted), soundBudget(soundBudget)
{
    // Only Output tries to open a device; Offline and Silent never touch SDL.
    if (mode == Mode::Output && !OpenOutput())
    {
        mode = Mode::Silent;
    }
}

AudioDevice::~AudioDevice()
{
    // The device thread must be gone before the samples it reads are freed.
    if (device != 0)
    {
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    if (subsystemStarted)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Voices are cleared before the clips they point into are destroyed.
    mixer.StopAll();
    clips.clear();
}

bool AudioDevice::OpenOutput()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        return false;
    }
    // Set at once so that the failure path below and the destructor know to quit the subsystem.
    subsystemStarted = true;
    SDL_AudioSpec want{};
    want.freq = MixRate;
    want.format = AUDIO_F32SYS;
    want.channels = MixChannels;
    want.samples = BufferFrames;
    want.callback = &AudioDevice::FillBuffer;
    want.userdata = this;
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); // SDL converts to whatever the device takes
    if (device == 0)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
        return false;
    }
    // An SDL device opens paused; unpausing starts the callbacks.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioDevice::FillBuffer(void* user, uint8_t* stream, int length)
{
    auto* self = static_cast<AudioDevice*>(user);
    // length is in bytes: for example, 8192 bytes / (4 bytes × 2 channels) = 1024 frames.
    const size_t frames = static_cast<size_t>(length) / (sizeof(float) * MixChannels);
    self->mixer.Mix(reinterpret_cast<float*>(stream), frames);
}

const AudioClip* AudioDevice::Clip(AudioSoundHandle sound) const
{
    // Handle ids are 1-based: id n addresses clips[n - 1], and an id past the list is unknown.
    if (sound.IsNull() || sound.id > clips.size())
    {
        return nullptr;
    }
    return clips[sound.id - 1].get();
}

AudioSoundHandle AudioDevice::Load(const std::string& path, std::string* why)
{
    // Silent mode decodes nothing; why only gets what opening the file tells.
    if (mode == Mode::Silent)
    {
        if (why != nullptr)
        {
            *why = AudioClip::CheckFile(path);
        }
        return {};
    }
    std::unique_ptr<AudioClip> clip = AudioClip::LoadWav(path, why, {soundBudget, decodedBytes});
    if (!clip)
    {
        return {};
    }
    // The count only grows, because clips are freed only in the destructor.
    decodedBytes += clip->Bytes();
    // The mixer only sees clips through voices, so growing the list needs no lock.
    clips.push_back(std::move(clip));
    // The new size is the new clip's index plus one, which keeps id 0 free for the null handle.
    return {static_cast<uint32_t>(clips.size())};
}

AudioVoiceHandle AudioDevice::Play(AudioSoundHandle sound, bool loop, float volume, int priority)
{
    const AudioClip* clip = Clip(sound);
    if (clip == nullptr)
    {
        return {};
    }
    Lock lock(device);
    return mixer.Play(clip, loop, volume, priority);
}

void AudioDevice::Stop(AudioVoiceHandle voice)
{
    Lock lock(device);
    mixer.Stop(voice);
}

void AudioDevice::SetVolume(AudioVoiceHandle voice, float volume)
{
    Lock lock(device);
    mixer.SetVolume(voice, volume);
}

void AudioDevice::SetPaused(AudioVoiceHandle voice, bool paused)
{
    Lock lock(device);
    mixer.SetPaused(voice, paused);
}

void AudioDevice::SetPriority(AudioVoiceHandle voice, int priority)
{
    Lock lock(device);
    mixer.SetPriority(voice, priority);
}

bool AudioDevice::IsPlaying(AudioVoiceHandle voice) const
{
    Lock lock(device);
    return mixer.IsPlaying(voice);
}

std::optional<float> AudioDevice::Volume(AudioVoiceHandle voice) const
{
    Lock lock(device);
    return mixer.Volume(voice);
}

bool AudioDevice::IsPaused(AudioVoiceHandle voice) const
{
    Lock lock(device);
    return mixer.IsPaused(voice);
}

std::optional<size_t> AudioDevice::Position(AudioVoiceHandle voice) const
{
    Lock lock(device);
    return mixer.Position(voice);
}

uint64_t AudioDevice::PlaysStarted() const
{
    Lock lock(device);
    return mixer.PlaysStarted();
}

void AudioDevice::Render(float* out, size_t frames)
{
    if (mode != Mode::Offline)
    {
        // In Output mode the mix runs only on the device thread, so Render gives silence there
        // too.
        std::fill(out, out + frames * MixChannels, 0.0f);
        return;
    }
    mixer.Mix(out, frames);
}
} // namespace Platform
