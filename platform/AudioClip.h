#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{
// A whole sound decoded into memory at the mix rate: mono or interleaved stereo floats.
class AudioClip
{
public:
    AudioClip(std::vector<float> samples, int channels);

    // Rates a WAV file may have: far below, a small file would decode to gigabytes at the mix rate.
    static constexpr int MinRate = 8000;
    static constexpr int MaxRate = 192000;
    // The largest sound file; ten minutes of 16-bit stereo at 96 kHz still fit.
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t{256} << 20;
    // A decoded sound stays in memory while the game runs: ten minutes of stereo are about 200 MB.
    static constexpr int MaxSeconds = 600;

    // The decoded bytes all sounds together may take, and those the sounds loaded so far take. Every
    // sound is inside the limits above, but fifty of them at those limits would take gigabytes.
    struct Budget
    {
        std::uintmax_t limit = UINTMAX_MAX;
        std::uintmax_t used = 0;
    };

    // Why the file cannot be a sound, from what its open says of it (missing, not a regular file, larger
    // than MaxFileBytes); empty when it may be one. Opens it as LoadWav does, without waiting, and reads
    // nothing of it.
    static std::string CheckFile(const std::string& path);

    // Decodes a WAV file and converts it to the mix rate (mono stays mono, anything wider becomes stereo),
    // a piece of the file at a time: besides the result, loading holds a few megabytes whatever the file.
    // Null when the file is refused by CheckFile, cannot be decoded, has a rate outside MinRate..MaxRate,
    // lasts longer than MaxSeconds or would take budget.used past budget.limit once decoded; why, when
    // given, then says which, with the limit. The rate, length and budget are told from the header and
    // chunk list alone, before any sample is read.
    static std::unique_ptr<AudioClip> LoadWav(const std::string& path, std::string* why, Budget budget);
    // With no budget.
    static std::unique_ptr<AudioClip> LoadWav(const std::string& path, std::string* why = nullptr);

    int Channels() const { return channels; }
    size_t FrameCount() const { return frames; }
    const float* Data() const { return samples.data(); }
    // What the decoded samples take in memory.
    std::uintmax_t Bytes() const { return samples.size() * sizeof(float); }

private:
    std::vector<float> samples;
    int channels;
    size_t frames;
};
} // namespace Platform
