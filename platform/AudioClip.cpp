#include "platform/AudioClip.h"
#include "platform/AudioFormat.h"
#include <SDL.h>

namespace Platform
{
namespace
{
// Frees the buffer SDL_LoadWAV hands out.
struct WavBuffer
{
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    ~WavBuffer() { SDL_FreeWAV(bytes); }
};

struct StreamDeleter
{
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

std::vector<float> Convert(const SDL_AudioSpec& spec, const WavBuffer& wav, int channels)
{
    std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels, MixRate));
    if (!stream || SDL_AudioStreamPut(stream.get(), wav.bytes, static_cast<int>(wav.length)) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0)
    {
        return {};
    }
    std::vector<float> samples(static_cast<size_t>(SDL_AudioStreamAvailable(stream.get())) / sizeof(float));
    const int got =
        SDL_AudioStreamGet(stream.get(), samples.data(), static_cast<int>(samples.size() * sizeof(float)));
    samples.resize(got > 0 ? static_cast<size_t>(got) / sizeof(float) : 0);
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    return samples;
}
} // namespace

AudioClip::AudioClip(std::vector<float> samples, int channels)
    : samples(std::move(samples)), channels(channels < 2 ? 1 : 2),
      frames(this->samples.size() / static_cast<size_t>(this->channels))
{
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path)
{
    SDL_AudioSpec spec{};
    WavBuffer wav;
    if (SDL_LoadWAV(path.c_str(), &spec, &wav.bytes, &wav.length) == nullptr)
    {
        return nullptr;
    }
    const int channels = spec.channels == 1 ? 1 : 2;
    std::vector<float> samples = Convert(spec, wav, channels);
    if (samples.empty())
    {
        return nullptr;
    }
    return std::make_unique<AudioClip>(std::move(samples), channels);
}
} // namespace Platform
