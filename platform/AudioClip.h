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

    // Decodes a WAV file and converts it to the mix rate (mono stays mono, anything wider becomes stereo).
    // Null when the file is missing or cannot be decoded.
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
