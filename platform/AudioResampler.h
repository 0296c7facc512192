#pragma once
#include <vector>

namespace Platform
{
// Brings decoded samples (mono or interleaved stereo floats) to the mix rate. Both ways read the sound as
// a circle: a loop stays seamless, and a one-shot, which starts and ends near zero, loses nothing audible.
class AudioResampler
{
public:
    // The samples at MixRate, as many frames as the same duration takes (rounded).
    static std::vector<float> ToMixRate(std::vector<float> samples, int channels, int fromRate);

    // Half the length of the down-sampling filter, in periods of the mix rate: it passes 19 kHz whole and
    // takes what would fold back below 19 kHz at least 60 dB down.
    static constexpr int FilterHalfWidth = 16;

private:
    // Up: cubic (Catmull-Rom) interpolation; nothing above the source's own band is there to fold back.
    static std::vector<float> Up(const std::vector<float>& in, int channels, int fromRate);
    // Down: a Kaiser-windowed sinc low-pass at the mix rate's Nyquist frequency, evaluated only where an
    // output frame falls. Without it a tone above 22 kHz folds back into the audible band.
    static std::vector<float> Down(const std::vector<float>& in, int channels, int fromRate);
};
} // namespace Platform
