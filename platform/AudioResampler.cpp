#include "platform/AudioResampler.h"
#include "platform/AudioFormat.h"
#include <array>
#include <cmath>
#include <cstddef>

namespace Platform
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
// Table steps per mix-rate period: linear interpolation between them is off by far less than 1e-5.
constexpr int kStepsPerPeriod = 512;
constexpr int kTableSize = AudioResampler::FilterHalfWidth * kStepsPerPeriod + 2;
// About 70 dB down in the stop band.
constexpr double kKaiserBeta = 6.76;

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
    const std::array<float, kTableSize>& table = Kernel();
    const size_t width = static_cast<size_t>(channels);
    const size_t inFrames = in.size() / width;
    const double step = static_cast<double>(fromRate) / MixRate; // input frames per output frame
    const double reach = FilterHalfWidth * step;
    const size_t outFrames = OutputFrames(inFrames, step);
    std::vector<float> out(outFrames * width);
    std::vector<float> weights(static_cast<size_t>(2.0 * reach) + 2);
    for (size_t j = 0; j < outFrames; ++j)
    {
        const double position = static_cast<double>(j) * step;
        const auto first = static_cast<long long>(std::floor(position - reach)) + 1;
        const auto last = static_cast<long long>(std::floor(position + reach));
        const size_t taps = static_cast<size_t>(last - first + 1);
        // The weights are summed so that the filter's gain is exactly 1 whatever the phase.
        float sum = 0.0f;
        for (size_t k = 0; k < taps; ++k)
        {
            weights[k] =
                KernelAt(table, (position - static_cast<double>(first + static_cast<long long>(k))) / step);
            sum += weights[k];
        }
        const bool inside = first >= 0 && last < static_cast<long long>(inFrames);
        for (size_t c = 0; c < width; ++c)
        {
            float total = 0.0f;
            for (size_t k = 0; k < taps; ++k)
            {
                const size_t frame = inside ? static_cast<size_t>(first) + k
                                            : Wrap(first + static_cast<long long>(k), inFrames);
                total += weights[k] * in[frame * width + c];
            }
            out[j * width + c] = total / sum;
        }
    }
    return out;
}
} // namespace Platform
