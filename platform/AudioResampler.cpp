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

size_t Wrap(long long frame, uint64_t frames)
{
    const long long wrapped = frame % static_cast<long long>(frames);
    return static_cast<size_t>(wrapped < 0 ? wrapped + static_cast<long long>(frames) : wrapped);
}

// Output frames are made this many at a time, from the input frames they reach.
constexpr size_t kBlockFrames = 16384;

// Input frames lo to hi (not included) of a sound read as a circle, lo possibly before its start and hi
// past its end, into window.
bool ReadCircle(const AudioResampler::FrameReader& read, uint64_t frames, size_t width, long long lo,
                long long hi, std::vector<float>& window)
{
    window.resize(static_cast<size_t>(hi - lo) * width);
    for (long long frame = lo; frame < hi;)
    {
        const size_t at = Wrap(frame, frames);
        const auto count =
            static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(hi - frame), frames - at));
        if (!read(at, count, &window[static_cast<size_t>(frame - lo) * width]))
        {
            return false;
        }
        frame += static_cast<long long>(count);
    }
    return true;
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

size_t OutputFrames(uint64_t inFrames, double step)
{
    return static_cast<size_t>(std::llround(static_cast<double>(inFrames) / step));
}

// The input frame at or before output frame j when up-sampling.
long long UpFrame(size_t j, double step)
{
    return static_cast<long long>(static_cast<size_t>(static_cast<double>(j) * step));
}
} // namespace

bool AudioResampler::ToMixRate(const FrameReader& read, uint64_t frames, int channels, int fromRate,
                               std::vector<float>& out)
{
    out.clear();
    if (frames == 0)
    {
        return true;
    }
    if (fromRate == MixRate)
    {
        out.resize(frames * static_cast<size_t>(channels));
        return read(0, static_cast<size_t>(frames), out.data());
    }
    return fromRate < MixRate ? Up(read, frames, channels, fromRate, out)
                              : Down(read, frames, channels, fromRate, out);
}

bool AudioResampler::Up(const FrameReader& read, uint64_t frames, int channels, int fromRate,
                        std::vector<float>& out)
{
    const size_t width = static_cast<size_t>(channels);
    const double step = static_cast<double>(fromRate) / MixRate;
    const size_t outFrames = OutputFrames(frames, step);
    out.resize(outFrames * width);
    std::vector<float> window;
    for (size_t j0 = 0; j0 < outFrames; j0 += kBlockFrames)
    {
        const size_t j1 = std::min(j0 + kBlockFrames, outFrames);
        // Each output frame reaches from the input frame before its own to two after it.
        const long long lo = UpFrame(j0, step) - 1;
        if (!ReadCircle(read, frames, width, lo, UpFrame(j1 - 1, step) + 3, window))
        {
            return false;
        }
        for (size_t j = j0; j < j1; ++j)
        {
            const double position = static_cast<double>(j) * step;
            const size_t i = static_cast<size_t>(position);
            const float t = static_cast<float>(position - static_cast<double>(i));
            const float* x = &window[static_cast<size_t>(static_cast<long long>(i) - 1 - lo) * width];
            for (size_t c = 0; c < width; ++c)
            {
                const float p0 = x[c], p1 = x[width + c], p2 = x[2 * width + c], p3 = x[3 * width + c];
                out[j * width + c] =
                    p1 +
                    0.5f * t *
                        (p2 - p0 +
                         t * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3 + t * (3.0f * (p1 - p2) + p3 - p0)));
            }
        }
    }
    return true;
}

bool AudioResampler::Down(const FrameReader& read, uint64_t frames, int channels, int fromRate,
                          std::vector<float>& out)
{
    const size_t width = static_cast<size_t>(channels);
    const double step = static_cast<double>(fromRate) / MixRate; // input frames per output frame
    const size_t outFrames = OutputFrames(frames, step);
    const PhaseWeights weights(fromRate);
    const size_t taps = weights.Taps();
    out.resize(outFrames * width);
    // Output frame j falls at input frame j * fromRate / MixRate: a whole part and a phase.
    auto firstFrame = [&](size_t j)
    {
        const uint64_t scaled = static_cast<uint64_t>(j) * static_cast<uint64_t>(fromRate);
        return static_cast<long long>(scaled / MixRate) + weights.FirstOffset();
    };
    std::vector<float> window;
    for (size_t j0 = 0; j0 < outFrames; j0 += kBlockFrames)
    {
        const size_t j1 = std::min(j0 + kBlockFrames, outFrames);
        const long long lo = firstFrame(j0);
        if (!ReadCircle(read, frames, width, lo, firstFrame(j1 - 1) + static_cast<long long>(taps), window))
        {
            return false;
        }
        for (size_t j = j0; j < j1; ++j)
        {
            const uint64_t scaled = static_cast<uint64_t>(j) * static_cast<uint64_t>(fromRate);
            const float* w = weights.For(static_cast<uint32_t>(scaled % MixRate));
            const float* source = &window[static_cast<size_t>(firstFrame(j) - lo) * width];
            for (size_t c = 0; c < width; ++c)
            {
                float total = 0.0f;
                const float* x = source + c;
                for (size_t k = 0; k < taps; ++k, x += width)
                {
                    total += w[k] * *x;
                }
                out[j * width + c] = total;
            }
        }
    }
    return true;
}
} // namespace Platform
