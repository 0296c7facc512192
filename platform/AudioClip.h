#pragma once
#include <cstddef>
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

    // Decodes a WAV file and converts it to the mix rate (mono stays mono, anything wider becomes stereo).
    // Null when the file is missing, cannot be decoded or has a rate outside MinRate..MaxRate.
    static std::unique_ptr<AudioClip> LoadWav(const std::string& path);

    int Channels() const { return channels; }
    size_t FrameCount() const { return frames; }
    const float* Data() const { return samples.data(); }

private:
    std::vector<float> samples;
    int channels;
    size_t frames;
};
} // namespace Platform
