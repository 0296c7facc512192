#include "platform/AudioResampler.h"
#include "platform/AudioFormat.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>

namespace Platform
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
// Table steps per mix-rate period: linear interpolation between them is off by far less than 1e-5.
constexpr int kStepsPerPeriod = 512;
constexpr int kTableSize = AudioResampler::FilterHalfWidth * kStepsPerPeriod + 2;
// About 60 dB down in the stop band, at least, and more the further past its edge.
constexpr double kKaiserBeta = 5.65;

double BesselI0(double x)
{
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 40 && term > 1e-12 * sum; ++k)
    {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

// The filter over one half, from 0 to FilterHalfWidth periods of the mix rate (then two zeros).
const std::array<float, kTableSize>& Kernel()
{
    static const std::array<float, kTableSize> table = []
    {
        std::array<float, kTableSize> values{};
        const int last = AudioResampler::FilterHalfWidth * kStepsPerPeriod;
        for (int i = 0; i < last; ++i)
        {
            const double t = static_cast<double>(i) / kStepsPerPeriod;
            const double sinc = i == 0 ? 1.0 : std::sin(kPi * t) / (kPi * t);
            const double edge = t / AudioResampler::FilterHalfWidth;
            values[static_cast<size_t>(i)] = static_cast<float>(
                sinc * BesselI0(kKaiserBeta * std::sqrt(1.0 - edge * edge)) / BesselI0(kKaiserBeta));
        }
        return values;
    }();
    return table;
}

float KernelAt(const std::array<float, kTableSize>& table, double periods)
{
    const double x = std::fabs(periods) * kStepsPerPeriod;
    const auto i = static_cast<size_t>(x);
    if (i + 1 >= table.size())
    {
        return 0.0f;
    }
    const float f = static_cast<float>(x - static_cast<double>(i));
    return table[i] + f * (table[i + 1] - table[i]);
}

size_t Wrap(long long frame, size_t frames)
{
    const long long wrapped = frame % static_cast<long long>(frames);
    return static_cast<size_t>(wrapped < 0 ? wrapped + static_cast<long long>(frames) : wrapped);
}

// The filter's weights for every phase at which an output frame can fall between two input frames,
// computed once per sound: the loop over the samples then only multiplies and adds. An output frame
// falls at a multiple of fromRate / MixRate input frames, so there are MixRate / gcd phases; rates
// with too many are rounded to the nearest of kMostPhases (a shift of at most 1/8192 of an input frame).
class PhaseWeights
{
public:
    explicit PhaseWeights(int fromRate)
    {
        const std::array<float, kTableSize>& table = Kernel();
        const double step = static_cast<double>(fromRate) / MixRate;
        const double reach = AudioResampler::FilterHalfWidth * step; // input frames on each side
        firstOffset = -static_cast<long long>(std::ceil(reach));
        taps = static_cast<size_t>(2 * std::ceil(reach) + 2);
        const uint32_t exact = static_cast<uint32_t>(MixRate / std::gcd(fromRate, MixRate));
        phases = std::min(exact, kMostPhases);
        // One more than the phases: a remainder rounded up to a whole frame uses the last.
        weights.resize(static_cast<size_t>(phases + 1) * taps);
        for (uint32_t p = 0; p <= phases; ++p)
        {
            const double fraction = static_cast<double>(p) / phases;
            float* w = &weights[static_cast<size_t>(p) * taps];
            // The weights are scaled to sum to 1, so the filter's gain is exactly 1 at every phase.
            double sum = 0.0;
            for (size_t k = 0; k < taps; ++k)
            {
                const double offset = static_cast<double>(firstOffset + static_cast<long long>(k)) - fraction;
                w[k] = KernelAt(table, offset / step);
                sum += w[k];
            }
            for (size_t k = 0; k < taps; ++k)
            {
                w[k] = static_cast<float>(w[k] / sum);
            }
        }
    }

    size_t Taps() const { return taps; }
    // The first input frame a filter reaches, relative to the frame at or before the output frame.
    long long FirstOffset() const { return firstOffset; }
    // The weights for an output frame remainder / MixRate of an input frame past a whole one.
    const float* For(uint32_t remainder) const
    {
        const auto phase =
            static_cast<uint32_t>((static_cast<uint64_t>(remainder) * phases + MixRate / 2) / MixRate);
        return &weights[static_cast<size_t>(phase) * taps];
    }

private:
    static constexpr uint32_t kMostPhases = 4096;
    std::vector<float> weights;
    size_t taps = 0;
    long long firstOffset = 0;
    uint32_t phases = 1;
};

size_t OutputFrames(size_t inFrames, double step)
{
    return static_cast<size_t>(std::llround(static_cast<double>(inFrames) / step));
}
} // namespace

std::vector<float> AudioResampler::ToMixRate(std::vector<float> samples, int channels, int fromRate)
{
    const size_t width = static_cast<size_t>(channels);
    if (fromRate == MixRate || samples.size() < width)
    {
        return samples;
    }
    return fromRate < MixRate ? Up(samples, channels, fromRate) : Down(samples, channels, fromRate);
}

std::vector<float> AudioResampler::Up(const std::vector<float>& in, int channels, int fromRate)
{
    const size_t width = static_cast<size_t>(channels);
    const size_t inFrames = in.size() / width;
    const double step = static_cast<double>(fromRate) / MixRate;
    const size_t outFrames = OutputFrames(inFrames, step);
    std::vector<float> out(outFrames * width);
    auto at = [&](size_t frame, long long offset, size_t channel)
    { return in[Wrap(static_cast<long long>(frame) + offset, inFrames) * width + channel]; };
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

std::vector<float> AudioResampler::Down(const std::vector<float>& in, int channels, int fromRate)
{
    const size_t width = static_cast<size_t>(channels);
    const size_t inFrames = in.size() / width;
    const double step = static_cast<double>(fromRate) / MixRate; // input frames per output frame
    const size_t outFrames = OutputFrames(inFrames, step);
    const PhaseWeights weights(fromRate);
    const size_t taps = weights.Taps();
    std::vector<float> out(outFrames * width);
    const float* source = in.data();
    float* target = out.data();
    for (size_t j = 0; j < outFrames; ++j)
    {
        // Output frame j falls at input frame j * fromRate / MixRate: a whole part and a phase.
        const uint64_t scaled = static_cast<uint64_t>(j) * static_cast<uint64_t>(fromRate);
        const auto whole = static_cast<long long>(scaled / MixRate);
        const float* w = weights.For(static_cast<uint32_t>(scaled % MixRate));
        const long long first = whole + weights.FirstOffset();
        const bool inside =
            first >= 0 && first + static_cast<long long>(taps) <= static_cast<long long>(inFrames);
        for (size_t c = 0; c < width; ++c)
        {
            float total = 0.0f;
            if (inside)
            {
                const float* x = source + static_cast<size_t>(first) * width + c;
                for (size_t k = 0; k < taps; ++k, x += width)
                {
                    total += w[k] * *x;
                }
            }
            else
            {
                for (size_t k = 0; k < taps; ++k)
                {
                    total += w[k] * source[Wrap(first + static_cast<long long>(k), inFrames) * width + c];
                }
            }
            target[j * width + c] = total;
        }
    }
    return out;
}
} // namespace Platform
