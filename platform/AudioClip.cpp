#include "platform/AudioClip.h"
#include "platform/AudioFormat.h"
#include <SDL.h>
#include <cmath>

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

// Sample format and channel count only: SDL's resampler drops the last frames on flush, which would put a
// click into every loop, so the rate is changed by Resample below.
std::vector<float> Convert(const SDL_AudioSpec& spec, const WavBuffer& wav, int channels)
{
    std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels, spec.freq));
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
// Cubic (Catmull-Rom) interpolation that reads the sound as a circle: a loop stays seamless, and a one-shot,
// which starts and ends near zero, loses nothing audible.
std::vector<float> Resample(const std::vector<float>& in, int channels, int fromRate)
{
    const size_t width = static_cast<size_t>(channels);
    const size_t inFrames = in.size() / width;
    if (fromRate == MixRate || inFrames == 0)
    {
        return in;
    }
    const double step = static_cast<double>(fromRate) / MixRate;
    const size_t outFrames = static_cast<size_t>(std::llround(static_cast<double>(inFrames) / step));
    std::vector<float> out(outFrames * width);
    auto at = [&](size_t frame, long offset, size_t channel)
    {
        const long wrapped = (static_cast<long>(frame) + offset) % static_cast<long>(inFrames);
        return in[static_cast<size_t>(wrapped < 0 ? wrapped + static_cast<long>(inFrames) : wrapped) * width +
                  channel];
    };
    for (size_t j = 0; j < outFrames; ++j)
    {
        const double position = static_cast<double>(j) * step;
        const size_t i = static_cast<size_t>(position);
        const float t = static_cast<float>(position - static_cast<double>(i));
        for (size_t c = 0; c < width; ++c)
        {
            const float p0 = at(i, -1, c), p1 = at(i, 0, c), p2 = at(i, 1, c), p3 = at(i, 2, c);
            out[j * width + c] =
                p1 + 0.5f * t *
                         (p2 - p0 +
                          t * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3 + t * (3.0f * (p1 - p2) + p3 - p0)));
        }
    }
    return out;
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
    if (spec.freq < MinRate || spec.freq > MaxRate)
    {
        return nullptr;
    }
    const int channels = spec.channels == 1 ? 1 : 2;
    std::vector<float> samples = Resample(Convert(spec, wav, channels), channels, spec.freq);
    if (samples.empty())
    {
        return nullptr;
    }
    return std::make_unique<AudioClip>(std::move(samples), channels);
}
} // namespace Platform
