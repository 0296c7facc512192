/*
 * Mixes up to VoiceCount plays from a fixed array of voice slots. A slot is free when its clip is
 * null, and a stopped, taken or finished play frees it that way. Play picks a slot with ChooseSlot
 * and stamps it with a new generation. The handle carries slot and generation, and every other
 * call resolves it through Find, which rejects free slots and older generations. Mix zeroes the
 * output, adds each busy, unpaused voice through MixVoice and then clamps.
 */
#include "platform/AudioMixer.h"
#include "platform/AudioClip.h"
#include "platform/AudioFormat.h"
#include <algorithm>

namespace Platform
{
namespace
{
static_assert(MixChannels == 2, "MixVoice writes stereo frames");

int ClampPriority(int priority)
{
    // A smaller number is more important: 300 becomes 256 and -5 becomes 0.
    return std::clamp(priority, AudioMixer::MostImportant, AudioMixer::LeastImportant);
}
} // namespace

AudioVoiceHandle AudioMixer::Play(const AudioClip* clip, bool loop, float volume, int priority)
{
    if (clip == nullptr || clip->FrameCount() == 0)
    {
        return {};
    }
    priority = ClampPriority(priority);
    const int slot = ChooseSlot(priority);
    if (slot < 0)
    {
        return {};
    }
    Voice& voice = voices[static_cast<size_t>(slot)];
    // Skips 0 when the counter wraps (4294967295 goes to 1); 0 is the generation of slots never
    // played.
    const uint32_t generation = voice.generation + 1 == 0 ? 1 : voice.generation + 1;
    // A negative volume becomes 0. startOrder takes the incremented play count, so later plays
    // always order after earlier ones.
    voice = Voice{clip, 0, std::max(volume, 0.0f), priority, loop, false, generation, ++playsStarted};
    return {static_cast<uint32_t>(slot), generation};
}

// A free slot wins at once. Otherwise the busy voice with the largest priority number not below
// the new one is taken, and the smallest startOrder wins among equals. For example, a new play at
// 128 over voices at 0, 200 (started 5th) and 200 (started 3rd) takes the one started 3rd; if all
// were at 0 it returns -1.
int AudioMixer::ChooseSlot(int priority) const
{
    int victim = -1;
    for (int i = 0; i < VoiceCount; ++i)
    {
        const Voice& voice = voices[static_cast<size_t>(i)];
        if (voice.clip == nullptr)
        {
            return i;
        }
        if (voice.priority < priority)
        {
            continue; // more important than the new play: never taken
        }
        const Voice* best = victim < 0 ? nullptr : &voices[static_cast<size_t>(victim)];
        if (best == nullptr || voice.priority > best->priority ||
            (voice.priority == best->priority && voice.startOrder < best->startOrder))
        {
            victim = i;
        }
    }
    return victim;
}

AudioMixer::Voice* AudioMixer::Find(AudioVoiceHandle voice)
{
    // This mixer is not const here, so dropping const only undoes the cast just made.
    return const_cast<Voice*>(static_cast<const AudioMixer*>(this)->Find(voice));
}

const AudioMixer::Voice* AudioMixer::Find(AudioVoiceHandle voice) const
{
    if (voice.IsNull() || voice.slot >= static_cast<uint32_t>(VoiceCount))
    {
        return nullptr;
    }
    const Voice& found = voices[voice.slot];
    // A slot taken over has a newer generation, so handles to its earlier play miss.
    return found.clip != nullptr && found.generation == voice.generation ? &found : nullptr;
}

void AudioMixer::Stop(AudioVoiceHandle voice)
{
    if (Voice* found = Find(voice))
    {
        // The generation is left as is; the next Play on this slot raises it.
        found->clip = nullptr;
    }
}

void AudioMixer::SetVolume(AudioVoiceHandle voice, float volume)
{
    if (Voice* found = Find(voice))
    {
        found->volume = std::max(volume, 0.0f);
    }
}

void AudioMixer::SetPaused(AudioVoiceHandle voice, bool paused)
{
    if (Voice* found = Find(voice))
    {
        found->paused = paused;
    }
}

void AudioMixer::SetPriority(AudioVoiceHandle voice, int priority)
{
    if (Voice* found = Find(voice))
    {
        // The new priority only matters when a later Play looks for a slot to take.
        found->priority = ClampPriority(priority);
    }
}

bool AudioMixer::IsPlaying(AudioVoiceHandle voice) const
{
    return Find(voice) != nullptr;
}

std::optional<float> AudioMixer::Volume(AudioVoiceHandle voice) const
{
    const Voice* found = Find(voice);
    return found != nullptr ? std::optional<float>(found->volume) : std::nullopt;
}

bool AudioMixer::IsPaused(AudioVoiceHandle voice) const
{
    const Voice* found = Find(voice);
    return found != nullptr && found->paused;
}

std::optional<size_t> AudioMixer::Position(AudioVoiceHandle voice) const
{
    const Voice* found = Find(voice);
    if (found == nullptr)
    {
        return std::nullopt;
    }
    // A looping voice goes back to 0 on each pass, so this is the frame within the clip.
    return found->position;
}

int AudioMixer::BusyVoices() const
{
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.clip != nullptr; }));
}

void AudioMixer::StopClip(const AudioClip* clip)
{
    for (Voice& voice : voices)
    {
        if (voice.clip == clip)
        {
            voice.clip = nullptr;
        }
    }
}

void AudioMixer::StopAll()
{
    for (Voice& voice : voices)
    {
        voice.clip = nullptr;
    }
}

void AudioMixer::Mix(float* out, size_t frames)
{
    // Cleared first because voices add into the buffer rather than write it.
    std::fill(out, out + frames * MixChannels, 0.0f);
    for (Voice& voice : voices)
    {
        if (voice.clip != nullptr && !voice.paused)
        {
            MixVoice(voice, out, frames);
        }
    }
    // Clamped only after all voices are summed: two voices at 0.7 give 1.4, which becomes 1.0.
    for (size_t i = 0; i < frames * MixChannels; ++i)
    {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

void AudioMixer::MixVoice(Voice& voice, float* out, size_t frames)
{
    const AudioClip& clip = *voice.clip;
    const float* data = clip.Data();
    const size_t length = clip.FrameCount();
    const float volume = voice.volume;
    size_t done = 0;
    while (done < frames)
    {
        // Play refuses empty clips and position stays below length, so run is at least 1. For
        // example, with length 1000, position 900 and 1024 frames, the first run is 100; a loop
        // then restarts at 0 and the next run is 924.
        const size_t run = std::min(frames - done, length - voice.position);
        float* dst = out + done * MixChannels;
        // Mono goes to both channels at the same level; stereo is already interleaved, so the
        // source starts at position × 2.
        if (clip.Channels() == 1)
        {
            const float* src = data + voice.position;
            for (size_t i = 0; i < run; ++i)
            {
                const float sample = src[i] * volume;
                dst[2 * i] += sample;
                dst[2 * i + 1] += sample;
            }
        }
        else
        {
            const float* src = data + voice.position * 2;
            for (size_t i = 0; i < run * 2; ++i)
            {
                dst[i] += src[i] * volume;
            }
        }
        done += run;
        voice.position += run;
        if (voice.position == length)
        {
            // The rest of the buffer keeps what the other voices wrote.
            if (!voice.loop)
            {
                voice.clip = nullptr; // ended: the slot is free and old handles go stale
                return;
            }
            voice.position = 0;
        }
    }
}
} // namespace Platform
