#pragma once
#include <array>
#include <cstddef>
#include <vector>

namespace GenSounds
{
class Noise;

constexpr int Rate = 22050;
using Signal = std::vector<float>;

enum class Wave
{
    Sine,
    Triangle,
    Square,
    Saw
};

// A pitched event: the frequency glides exponentially from f0 to f1 over its length. The envelope rises over
// attack, decays with time constant decay (0 holds) and always tapers to zero at the end, so no event clicks.
struct Tone
{
    double start = 0.0;
    double length = 0.1;
    double f0 = 440.0;
    double f1 = 440.0;
    double amp = 0.5;
    double attack = 0.005;
    double decay = 0.0;
    Wave wave = Wave::Sine;
    // Sine only: amplitudes of harmonics 1 to 4.
    std::array<float, 4> partials{1.0f, 0.0f, 0.0f, 0.0f};
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0; // fraction of the frequency
    double vibratoDecay = 0.0; // time constant of the vibrato depth, 0 holds
};

// Filtered noise event with the same envelope rules; the band is fixed (low and high cut in Hz) or swept
// through a resonant band-pass when centre0 is set.
struct Burst
{
    double start = 0.0;
    double length = 0.1;
    double amp = 0.5;
    double attack = 0.002;
    double decay = 0.0;
    double lowCut = 20.0;
    double highCut = 10000.0;
    double centre0 = 0.0;
    double centre1 = 0.0;
    double q = 2.0;
};

size_t At(double seconds);
Signal Silence(double seconds);
double MidiToHz(double note);

// wrap renders into the signal as a circle (a loop), so an event that runs past the end continues at the
// start.
void AddTone(Signal& out, const Tone& tone, bool wrap = false);
void AddNoise(Signal& out, Noise& noise, const Burst& burst, bool wrap = false);

void LowPass(Signal& s, double hz);
void HighPass(Signal& s, double hz);
void Normalize(Signal& s, float peak);
void RemoveDc(Signal& s);
// Short linear fades so a one-shot starts and ends at zero.
void FadeEdges(Signal& s, double in, double out);
// Makes the first n samples of s loop without a seam: the fade samples after n are cross-faded (equal power)
// into the start. s must hold at least n + fade samples.
Signal CrossfadeLoop(const Signal& s, size_t n, size_t fade);
// Sums two signals, the shorter read as zeros past its end.
void Mix(Signal& into, const Signal& add, float gain = 1.0f);
} // namespace GenSounds
