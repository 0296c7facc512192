#include "platform/AudioClip.h"
#include "platform/AudioFormat.h"
#include "platform/AudioResampler.h"
#include "platform/RegularFileBuffer.h"
#include "platform/WavChunks.h"
#include "platform/WavDecoder.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace Platform
{
namespace
{
constexpr uint64_t kMegabyte = 1 << 20;

std::string Megabytes(uint64_t bytes)
{
    return std::to_string((bytes + kMegabyte - 1) / kMegabyte) + " MB";
}

// Why the file just opened cannot be a sound (missing, not a regular file, larger than MaxFileBytes);
// empty when it may be one.
std::string CheckOpened(RegularFile::Status status, const RegularFile& file)
{
    if (status != RegularFile::Status::Opened)
    {
        return file.Reason(status);
    }
    if (file.Size() > AudioClip::MaxFileBytes)
    {
        return "the file is " + Megabytes(file.Size()) + "; a sound file may be at most " +
               Megabytes(AudioClip::MaxFileBytes);
    }
    return "";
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

// Which of the format and data chunks the chunk walk gave up on.
std::string NotFound(const WavChunks& chunks)
{
    if (!chunks.hasFormat && !chunks.hasData)
    {
        return "its format and data chunks are";
    }
    return chunks.hasFormat ? "its data chunk is" : "its format chunk is";
}

// Why the chunk list holds no sound, as the chunk walk found it; empty when it may hold one.
std::string CheckWalk(const WavChunks& chunks)
{
    using Fault = WavChunks::Fault;
    switch (chunks.fault)
    {
    case Fault::None:
        return "";
    case Fault::NotWave:
        return "it is not a WAV file: it does not start with a RIFF WAVE header";
    case Fault::Unreadable:
        return "it cannot be read";
    case Fault::FormatTooShort:
        return "its format chunk is " + std::to_string(chunks.formatLength) +
               " bytes, fewer than the 16 every format chunk holds";
    case Fault::FormatTooLong:
        return "its format chunk is " + std::to_string(chunks.formatLength) +
               " bytes; a format chunk may be at most " + std::to_string(WavChunks::MaxFormatBytes) +
               " bytes";
    case Fault::TooManyChunks:
        return NotFound(chunks) + " not among its first " + std::to_string(WavChunks::MaxChunks) +
               " chunks, and no chunk past those is read";
    case Fault::NoFormat:
        return "it has no format chunk";
    case Fault::NoData:
        return "it has no data chunk";
    case Fault::PaddedFrames:
        return "its block align is " + std::to_string(chunks.blockAlign) + " bytes, wider than its " +
               std::to_string(chunks.frameBytes) + "-byte frames: samples padded in wider slots are not read";
    }
    return "";
}

// Everything short of decoding the samples, from the header: the chunk list, the rate, the length, the
// budget.
std::string CheckChunks(const WavChunks& chunks, const AudioClip::Budget& budget)
{
    const std::string walk = CheckWalk(chunks);
    if (!walk.empty())
    {
        return walk;
    }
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

// The file's samples at the mix rate, decoded and converted a piece at a time; a reason when they cannot be.
std::string DecodeToMixRate(std::istream& file, const WavChunks& chunks, const AudioClip::Budget& budget,
                            std::vector<float>& samples)
{
    const int channels = chunks.channels == 1 ? 1 : 2;
    WavDecoder decoder(file, chunks, channels);
    const std::string opened = decoder.Open();
    if (!opened.empty())
    {
        return opened;
    }
    const std::string size = CheckSize(decoder.Frames(), chunks.rate, chunks.channels, budget);
    if (!size.empty())
    {
        return size;
    }
    const auto read = [&decoder](uint64_t first, size_t count, float* out)
    { return decoder.Read(first, count, out); };
    if (!AudioResampler::ToMixRate(read, decoder.Frames(), channels, static_cast<int>(chunks.rate), samples))
    {
        return decoder.Error();
    }
    return samples.empty() ? "it holds no samples" : "";
}
} // namespace

AudioClip::AudioClip(std::vector<float> samples, int channels)
    : samples(std::move(samples)), channels(channels < 2 ? 1 : 2),
      frames(this->samples.size() / static_cast<size_t>(this->channels))
{
}

std::string AudioClip::CheckFile(const std::string& path)
{
    RegularFile file;
    return CheckOpened(file.Open(path), file);
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string* why)
{
    return LoadWav(path, why, Budget{});
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string* why, Budget budget)
{
    RegularFile opened;
    const std::string refused = CheckOpened(opened.Open(path), opened);
    if (!refused.empty())
    {
        return Refuse(why, refused);
    }
    // Unbuffered: the chunk list is read a header at a time and the samples a piece at a time, nothing
    // more. The chunks are read within the size the file had when it was opened, however it grows.
    RegularFileBuffer buffer(opened);
    std::istream file(&buffer);
    const WavChunks chunks = WavChunks::Read(file, opened.Size());
    const std::string early = CheckChunks(chunks, budget);
    if (!early.empty())
    {
        return Refuse(why, early);
    }
    std::vector<float> samples;
    const std::string decoded = DecodeToMixRate(file, chunks, budget, samples);
    if (!decoded.empty())
    {
        return Refuse(why, decoded);
    }
    return std::make_unique<AudioClip>(std::move(samples), chunks.channels == 1 ? 1 : 2);
}
} // namespace Platform
