#include "platform/AudioClip.h"
#include "platform/AudioFormat.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>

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

uint32_t ReadLength(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

void WriteLength(std::vector<uint8_t>& bytes, size_t at, uint32_t length)
{
    for (size_t i = 0; i < 4; ++i)
    {
        bytes[at + i] = static_cast<uint8_t>(length >> (8 * i));
    }
}

// SDL allocates the length a chunk header declares before reading the chunk, so a header claiming
// gigabytes asks for gigabytes. Every chunk length of the file is cut to the bytes that follow it: a
// truncated file still decodes what it holds, as SDL decodes a short chunk.
void ClipChunkLengths(std::vector<uint8_t>& bytes)
{
    constexpr size_t kHeader = 8;
    constexpr size_t kFirstChunk = 12; // "RIFF", its length, "WAVE"
    if (bytes.size() < kFirstChunk)
    {
        return;
    }
    WriteLength(bytes, 4,
                static_cast<uint32_t>(std::min<size_t>(ReadLength(bytes, 4), bytes.size() - kHeader)));
    for (size_t at = kFirstChunk; at + kHeader <= bytes.size();)
    {
        const size_t following = bytes.size() - at - kHeader;
        const size_t length = std::min<size_t>(ReadLength(bytes, at + 4), following);
        WriteLength(bytes, at + 4, static_cast<uint32_t>(length));
        at += kHeader + length + (length & 1);
    }
}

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
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        return nullptr;
    }
    // Through read, which turns a failing read (a folder's name) into a failed stream, not an exception.
    std::vector<uint8_t> bytes;
    char block[64 * 1024];
    while (file.read(block, sizeof block) || file.gcount() > 0)
    {
        bytes.insert(bytes.end(), block, block + file.gcount());
    }
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    {
        return nullptr;
    }
    ClipChunkLengths(bytes);
    SDL_AudioSpec spec{};
    WavBuffer wav;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &wav.bytes,
                       &wav.length) == nullptr)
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
