#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Platform
{
// Brings decoded samples (mono or interleaved stereo floats) to the mix rate. Both ways read the sound as
// a circle: a loop stays seamless, and a one-shot, which starts and ends near zero, loses nothing audible.
class AudioResampler
{
public:
    // Fills out (channels floats a frame) with count frames of the sound from frame first on, first +
    // count within the sound; false when they cannot be had.
    using FrameReader = std::function<bool(uint64_t first, size_t count, float* out)>;

    // The frames of a sound at MixRate, as many as the same duration takes (rounded), read a block at a
    // time: besides the result only a block of the sound is held. False when a read fails.
    static bool ToMixRate(const FrameReader& read, uint64_t frames, int channels, int fromRate,
                          std::vector<float>& out);

    // Half the length of the down-sampling filter, in periods of the mix rate: it passes 19 kHz whole and
    // takes what would fold back below 19 kHz at least 60 dB down.
    static constexpr int FilterHalfWidth = 16;

private:
    // Up: cubic (Catmull-Rom) interpolation; nothing above the source's own band is there to fold back.
    static bool Up(const FrameReader& read, uint64_t frames, int channels, int fromRate,
                   std::vector<float>& out);
    // Down: a Kaiser-windowed sinc low-pass at the mix rate's Nyquist frequency, evaluated only where an
    // output frame falls. Without it a tone above 22 kHz folds back into the audible band.
    static bool Down(const FrameReader& read, uint64_t frames, int channels, int fromRate,
                     std::vector<float>& out);
};
} // namespace Platform
