/*
 * Renders tones and noise bursts sample by sample into float signals at Rate, then reworks whole
 * signals with one-pole filters, peak normalising, DC removal, edge fades, loop cross-fades and
 * mixing. AddTone and AddNoise share Envelope for their amplitude shape and Put for writing
 * samples. Put adds into a signal that must already be sized: past the end, samples are dropped
 * unless wrap folds them back to the start.
 */
#include "tools/gen_sounds/Dsp.h"
#include "tools/gen_sounds/Noise.h"
#include <algorithm>
#include <cmath>

namespace GenSounds
{
namespace
{
constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;

// Taper is the smaller of 20 ms and a quarter of the length: a 0.04 s event gets a 0.01 s taper,
// so its last 10 ms fall linearly to zero.
double Envelope(double t, double length, double attack, double decay)
{
    double env = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    if (decay > 0.0)
    {
        env *= std::exp(-t / decay);
    }
    const double taper = std::min(0.02, length * 0.25);
    const double left = length - t;
    if (left < taper)
    {
        env *= std::max(0.0, left / taper);
    }
    return env;
}

double WaveSample(const Tone& tone, double phase)
{
    switch (tone.wave)
    {
    case Wave::Triangle:
        // asin of sin folds the phase into a triangle from -1 to 1.
        return 2.0 / Pi * std::asin(std::sin(phase));
    case Wave::Square:
        return std::sin(phase) >= 0.0 ? 0.7 : -0.7;
    case Wave::Saw:
    {
        const double cycle = phase / TwoPi;
        // The fractional part of the cycle becomes a ramp from -0.8 to 0.8.
        return 0.8 * (2.0 * (cycle - std::floor(cycle)) - 1.0);
    }
    case Wave::Sine:
        break;
    }
    // Sine sums harmonic h + 1 at phase times (h + 1), weighted by partials.
    double sum = 0.0;
    for (size_t h = 0; h < tone.partials.size(); ++h)
    {
        sum += tone.partials[h] * std::sin(phase * static_cast<double>(h + 1));
    }
    return sum;
}

void Put(Signal& out, size_t index, double value, bool wrap)
{
    // Returns early on an empty signal, where the modulo below would divide by zero.
    if (out.empty())
    {
        return;
    }
    if (wrap)
    {
        out[index % out.size()] += static_cast<float>(value);
    }
    else if (index < out.size())
    {
        out[index] += static_cast<float>(value);
    }
}

// Chamberlin state-variable filter, band-pass output.
class BandPass
{
public:
    double Run(double input, double centre, double q)
    {
        // The centre is clamped to Rate * 0.2, which is 4410 Hz, before it becomes the filter
        // coefficient.
        const double f = 2.0 * std::sin(Pi * std::min(centre, Rate * 0.2) / Rate);
        low += f * band;
        const double high = input - low - band / q;
        band += f * high;
        return band;
    }

private:
    double low = 0.0;
    double band = 0.0;
};
} // namespace

size_t At(double seconds)
{
    // Negative times clamp to sample 0; 0.5 s rounds to 11025 samples.
    return static_cast<size_t>(std::llround(std::max(0.0, seconds) * Rate));
}

Signal Silence(double seconds)
{
    return Signal(At(seconds), 0.0f);
}

double MidiToHz(double note)
{
    // Note 69 gives 440 Hz and each 12 notes double it, so note 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

void AddTone(Signal& out, const Tone& tone, bool wrap)
{
    const size_t first = At(tone.start);
    const size_t count = At(tone.length);
    const double ratio = tone.f1 / tone.f0;
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / Rate;
        // The glide is exponential: with f0 220 and f1 440, halfway through the tone sounds at
        // about 311 Hz.
        double freq = tone.f0 * std::pow(ratio, t / tone.length);
        if (tone.vibratoHz > 0.0)
        {
            const double depth =
                tone.vibratoDepth * (tone.vibratoDecay > 0.0 ? std::exp(-t / tone.vibratoDecay) : 1.0);
            freq *= 1.0 + depth * std::sin(TwoPi * tone.vibratoHz * t);
        }
        // Phase is accumulated rather than computed from t, so gliding or vibrato frequency
        // changes do not make the wave jump.
        phase += TwoPi * freq / Rate;
        Put(out, first + i,
            tone.amp * Envelope(t, tone.length, tone.attack, tone.decay) * WaveSample(tone, phase), wrap);
    }
}

void AddNoise(Signal& out, Noise& noise, const Burst& burst, bool wrap)
{
    const size_t first = At(burst.start);
    const size_t count = At(burst.length);
    const double lowA = std::exp(-TwoPi * burst.lowCut / Rate);
    const double highA = std::exp(-TwoPi * burst.highCut / Rate);
    double lowState = 0.0;
    double highState = 0.0;
    BandPass band;
    for (size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / Rate;
        double x = noise.Next();
        if (burst.centre0 > 0.0)
        {
            // The band centre sweeps exponentially from centre0 to centre1 over the burst's
            // length.
            const double centre = burst.centre0 * std::pow(burst.centre1 / burst.centre0, t / burst.length);
            x = band.Run(x, centre, burst.q);
        }
        else
        {
            // Two chained one-pole low-passes: the first cuts above highCut and the second keeps
            // only the part of that under lowCut, so their difference is the band between.
            highState = (1.0 - highA) * x + highA * highState; // low-pass at highCut
            lowState = (1.0 - lowA) * highState + lowA * lowState;
            x = highState - lowState; // minus the part under lowCut
        }
        Put(out, first + i, burst.amp * Envelope(t, burst.length, burst.attack, burst.decay) * x, wrap);
    }
}

void LowPass(Signal& s, double hz)
{
    const double a = std::exp(-TwoPi * hz / Rate);
    double state = 0.0;
    for (float& x : s)
    {
        state = (1.0 - a) * x + a * state;
        x = static_cast<float>(state);
    }
}

void HighPass(Signal& s, double hz)
{
    const double a = std::exp(-TwoPi * hz / Rate);
    double state = 0.0;
    for (float& x : s)
    {
        state = (1.0 - a) * x + a * state;
        // Subtracting the low-passed state leaves what lies above hz.
        x = static_cast<float>(x - state);
    }
}

void Normalize(Signal& s, float peak)
{
    float biggest = 0.0f;
    for (float x : s)
    {
        biggest = std::max(biggest, std::fabs(x));
    }
    if (biggest > 0.0f)
    {
        for (float& x : s)
        {
            // Scaling by peak over the largest magnitude: peak 0.9 with largest 0.3 multiplies
            // every sample by 3.
            x *= peak / biggest;
        }
    }
}

void RemoveDc(Signal& s)
{
    if (s.empty())
    {
        return;
    }
    double sum = 0.0;
    for (float x : s)
    {
        sum += x;
    }
    const float mean = static_cast<float>(sum / static_cast<double>(s.size()));
    for (float& x : s)
    {
        x -= mean;
    }
}

void FadeEdges(Signal& s, double in, double out)
{
    const size_t inCount = std::min(At(in), s.size());
    for (size_t i = 0; i < inCount; ++i)
    {
        // The fade-in ramps from 0 up to (n - 1) / n; the fade-out mirrors it from the end, so the
        // last sample becomes 0.
        s[i] *= static_cast<float>(i) / static_cast<float>(inCount);
    }
    const size_t outCount = std::min(At(out), s.size());
    for (size_t i = 0; i < outCount; ++i)
    {
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(outCount);
    }
}

Signal CrossfadeLoop(const Signal& s, size_t n, size_t fade)
{
    Signal loop(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    for (size_t i = 0; i < fade; ++i)
    {
        // w runs from just above 0 to just below pi / 2; the start fades in by sin while the
        // samples after n fade out by cos, and sin² + cos² = 1 keeps the power even.
        const double w = (static_cast<double>(i) + 0.5) / static_cast<double>(fade) * Pi * 0.5;
        loop[i] = static_cast<float>(s[i] * std::sin(w) + s[n + i] * std::cos(w));
    }
    return loop;
}

void Mix(Signal& into, const Signal& add, float gain)
{
    if (into.size() < add.size())
    {
        // into grows to add's length, the new samples starting at zero.
        into.resize(add.size(), 0.0f);
    }
    for (size_t i = 0; i < add.size(); ++i)
    {
        into[i] += add[i] * gain;
    }
}
} // namespace GenSounds
