#include "platform/AudioClip.h"
#include "platform/AudioFormat.h"
#include "platform/AudioResampler.h"
#include "platform/WavChunks.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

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

constexpr uint64_t kMegabyte = 1 << 20;

std::string Megabytes(uint64_t bytes)
{
    return std::to_string((bytes + kMegabyte - 1) / kMegabyte) + " MB";
}

// Tenths: a sound's share of the budget may be a small part of a megabyte.
std::string MegabytesAndTenths(uint64_t bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / kMegabyte);
    return text;
}

std::string Minutes(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds / 60.0);
    return text;
}

// Why frames at rate are too long to keep; empty when they are not.
std::string CheckLength(uint64_t frames, uint32_t rate)
{
    if (rate == 0 || frames <= static_cast<uint64_t>(AudioClip::MaxSeconds) * rate)
    {
        return "";
    }
    return "it lasts " + Minutes(static_cast<double>(frames) / rate) + " minutes; a sound may last at most " +
           std::to_string(AudioClip::MaxSeconds / 60) + " minutes";
}

// What frames at rate take once brought to the mix rate, as AudioResampler gives them.
uint64_t DecodedBytes(uint64_t frames, uint32_t rate, int channels)
{
    const double mixFrames = std::round(static_cast<double>(frames) * MixRate / rate);
    return static_cast<uint64_t>(mixFrames) * static_cast<uint64_t>(channels) * sizeof(float);
}

// Why a sound of frames at rate would not fit beside the sounds already decoded; empty when it would.
std::string CheckBudget(uint64_t frames, uint32_t rate, int fileChannels, const AudioClip::Budget& budget)
{
    const uint64_t bytes = DecodedBytes(frames, rate, fileChannels == 1 ? 1 : 2);
    if (budget.used <= budget.limit && bytes <= budget.limit - budget.used)
    {
        return "";
    }
    return "decoded it would take " + MegabytesAndTenths(bytes) +
           ", and all sounds together may take at most " + Megabytes(budget.limit) + " (" +
           MegabytesAndTenths(budget.used) + " are taken)";
}

// Why frames at rate cannot be kept: too long, or past the budget; empty when they can.
std::string CheckSize(uint64_t frames, uint32_t rate, int fileChannels, const AudioClip::Budget& budget)
{
    const std::string length = CheckLength(frames, rate);
    return length.empty() && rate != 0 ? CheckBudget(frames, rate, fileChannels, budget) : length;
}

std::string CheckRate(long long rate)
{
    if (rate >= AudioClip::MinRate && rate <= AudioClip::MaxRate)
    {
        return "";
    }
    return "its rate of " + std::to_string(rate) + " Hz is outside the " +
           std::to_string(AudioClip::MinRate) + " to " + std::to_string(AudioClip::MaxRate) +
           " Hz the mixer takes";
}

// The whole file, through read, which turns a failing read (a folder's name) into a failed stream, not an
// exception. Nothing when it cannot be read.
std::optional<std::vector<uint8_t>> ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        return std::nullopt;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::vector<uint8_t> bytes;
    bytes.reserve(error ? 0 : static_cast<size_t>(size));
    char block[64 * 1024];
    while ((file.read(block, sizeof block) || file.gcount() > 0) && bytes.size() <= AudioClip::MaxFileBytes)
    {
        bytes.insert(bytes.end(), block, block + file.gcount());
    }
    return bytes;
}

// Appends what the stream has converted so far.
void Drain(SDL_AudioStream* stream, std::vector<float>& samples)
{
    const int available = SDL_AudioStreamAvailable(stream);
    if (available <= 0)
    {
        return;
    }
    const size_t had = samples.size();
    samples.resize(had + static_cast<size_t>(available) / sizeof(float));
    const int got = SDL_AudioStreamGet(stream, samples.data() + had, available);
    samples.resize(had + (got > 0 ? static_cast<size_t>(got) / sizeof(float) : 0));
}

// Sample format and channel count only: SDL's resampler drops the last frames on flush, which would put a
// click into every loop, so the rate is changed by AudioResampler. Fed in blocks, so the stream never
// holds more than one block besides the result.
std::vector<float> Convert(const SDL_AudioSpec& spec, const WavBuffer& wav, int channels, std::string& why)
{
    std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels, spec.freq));
    if (!stream)
    {
        why = std::string("it cannot be converted: ") + SDL_GetError();
        return {};
    }
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const Uint32 block = frameBytes * 16384;
    std::vector<float> samples;
    samples.reserve(wav.length / frameBytes * static_cast<size_t>(channels));
    for (Uint32 at = 0; at < wav.length; at += block)
    {
        const Uint32 length = std::min(block, wav.length - at);
        if (SDL_AudioStreamPut(stream.get(), wav.bytes + at, static_cast<int>(length)) != 0)
        {
            why = std::string("it cannot be converted: ") + SDL_GetError();
            return {};
        }
        Drain(stream.get(), samples);
    }
    SDL_AudioStreamFlush(stream.get());
    Drain(stream.get(), samples);
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    return samples;
}

// Everything short of decoding the samples: SDL's error, the rate, the length the header gives.
std::string CheckChunks(std::vector<uint8_t>& bytes, const AudioClip::Budget& budget)
{
    WavChunks::ClipLengths(bytes);
    const WavChunks chunks = WavChunks::Read(bytes);
    const std::optional<uint64_t> frames = chunks.MostFrames();
    if (!frames)
    {
        return ""; // the decoder says what is missing
    }
    const std::string rate = CheckRate(chunks.rate);
    return rate.empty() ? CheckSize(*frames, chunks.rate, chunks.channels, budget) : rate;
}

std::unique_ptr<AudioClip> Refuse(std::string* why, const std::string& reason)
{
    if (why != nullptr)
    {
        *why = reason;
    }
    return nullptr;
}

// Decodes the file's bytes with SDL into wav; a reason when it cannot or what it holds is refused.
std::string Decode(std::vector<uint8_t> bytes, SDL_AudioSpec& spec, WavBuffer& wav,
                   const AudioClip::Budget& budget)
{
    const std::string early = CheckChunks(bytes, budget);
    if (!early.empty())
    {
        return early;
    }
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &wav.bytes,
                       &wav.length) == nullptr)
    {
        return std::string("it cannot be decoded: ") + SDL_GetError();
    }
    const std::string rate = CheckRate(spec.freq);
    if (!rate.empty())
    {
        return rate;
    }
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    return frameBytes == 0
               ? "it has no channels"
               : CheckSize(wav.length / frameBytes, static_cast<uint32_t>(spec.freq), spec.channels, budget);
}
} // namespace

AudioClip::AudioClip(std::vector<float> samples, int channels)
    : samples(std::move(samples)), channels(channels < 2 ? 1 : 2),
      frames(this->samples.size() / static_cast<size_t>(this->channels))
{
}

std::string AudioClip::CheckFile(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
    {
        return "there is no such file";
    }
    if (!std::filesystem::is_regular_file(status))
    {
        return "it is not a file";
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > MaxFileBytes)
    {
        return "the file is " + Megabytes(size) + "; a sound file may be at most " + Megabytes(MaxFileBytes);
    }
    return "";
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string* why)
{
    return LoadWav(path, why, Budget{});
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string* why, Budget budget)
{
    const std::string refused = CheckFile(path);
    if (!refused.empty())
    {
        return Refuse(why, refused);
    }
    std::optional<std::vector<uint8_t>> bytes = ReadWhole(path);
    if (!bytes)
    {
        return Refuse(why, "it cannot be read");
    }
    if (bytes->size() > MaxFileBytes) // grown since it was looked at
    {
        return Refuse(why, "the file is larger than " + Megabytes(MaxFileBytes) +
                               ", the most a sound file may be");
    }
    SDL_AudioSpec spec{};
    WavBuffer wav;
    // The file's bytes go as soon as SDL has its own copy of the samples.
    const std::string decoded = Decode(std::move(*bytes), spec, wav, budget);
    bytes.reset();
    if (!decoded.empty())
    {
        return Refuse(why, decoded);
    }
    const int channels = spec.channels == 1 ? 1 : 2;
    std::string failed;
    std::vector<float> samples = Convert(spec, wav, channels, failed);
    SDL_FreeWAV(wav.bytes);
    wav.bytes = nullptr;
    samples = AudioResampler::ToMixRate(std::move(samples), channels, spec.freq);
    if (samples.empty())
    {
        return Refuse(why, failed.empty() ? "it holds no samples" : failed);
    }
    return std::make_unique<AudioClip>(std::move(samples), channels);
}
} // namespace Platform
