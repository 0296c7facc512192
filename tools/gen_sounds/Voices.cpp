#include "tools/gen_sounds/Noise.h"
#include "tools/gen_sounds/Recipes.h"
#include <cmath>
#include <cstdint>

namespace GenSounds
{
namespace
{
constexpr double Pi = 3.14159265358979323846;

// First and second formants of a few vowels ("ah", "ee", "eh", "aw", "oo", "ae").
struct Vowel
{
    double f1;
    double f2;
};
constexpr Vowel Vowels[] = {{730.0, 1090.0}, {300.0, 2250.0}, {530.0, 1840.0},
                            {570.0, 840.0},  {320.0, 900.0},  {660.0, 1720.0}};

// Two-pole resonator: passes a narrow band around its centre, as a vocal tract formant does.
class Resonator
{
public:
    Resonator(double centre, double bandwidth)
    {
        const double r = std::exp(-Pi * bandwidth / Rate);
        a1 = 2.0 * r * std::cos(2.0 * Pi * centre / Rate);
        a2 = -r * r;
        gain = 1.0 - r;
    }
    double Run(double input)
    {
        const double out = gain * input + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = out;
        return out;
    }

private:
    double a1 = 0.0;
    double a2 = 0.0;
    double gain = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
};

// One spoken syllable: a buzz at the voice's pitch shaped by a vowel, with a short consonant hiss first.
Signal Syllable(Noise& noise, double pitch, double length, double formantScale)
{
    Signal source = Silence(length);
    Tone buzz;
    buzz.length = length;
    buzz.f0 = pitch * noise.Range(0.95, 1.15);
    buzz.f1 = buzz.f0 * noise.Range(0.82, 1.05);
    buzz.amp = 0.6;
    buzz.attack = 0.012;
    buzz.wave = Wave::Saw;
    buzz.vibratoHz = 5.5;
    buzz.vibratoDepth = 0.01;
    AddTone(source, buzz);
    if (noise.Next() > -0.2f)
    {
        Burst consonant;
        consonant.length = 0.025;
        consonant.amp = 0.35;
        consonant.lowCut = 2000.0;
        consonant.highCut = 7000.0;
        AddNoise(source, noise, consonant);
    }
    const Vowel& vowel = Vowels[static_cast<size_t>(noise.Range(0.0, 5.999))];
    Resonator first(vowel.f1 * formantScale, 90.0);
    Resonator second(vowel.f2 * formantScale, 120.0);
    Signal shaped(source.size());
    for (size_t i = 0; i < source.size(); ++i)
    {
        shaped[i] = static_cast<float>(first.Run(source[i]) + 0.6 * second.Run(source[i]));
    }
    return shaped;
}

// A line of babble: words of two to four syllables, the pitch falling slightly towards the end.
Signal Babble(uint32_t seed, double pitch, int syllables)
{
    Noise noise(seed);
    const double formantScale = 0.9 + pitch / 1000.0;
    Signal out = Silence(0.06 + syllables * 0.2 + 0.1);
    double at = 0.03;
    int inWord = 0;
    int wordLength = 2 + static_cast<int>(noise.Range(0.0, 2.999));
    for (int i = 0; i < syllables; ++i)
    {
        const double fall = 1.0 - 0.12 * i / syllables;
        const double length = noise.Range(0.09, 0.16);
        const Signal syllable = Syllable(noise, pitch * fall, length, formantScale);
        const size_t offset = At(at);
        for (size_t k = 0; k < syllable.size() && offset + k < out.size(); ++k)
        {
            out[offset + k] += syllable[k];
        }
        at += length + noise.Range(0.01, 0.03);
        if (++inWord == wordLength)
        {
            at += noise.Range(0.06, 0.11);
            inWord = 0;
            wordLength = 2 + static_cast<int>(noise.Range(0.0, 2.999));
        }
    }
    out.resize(std::min(out.size(), At(at + 0.05)));
    LowPass(out, 3800.0);
    RemoveDc(out);
    FadeEdges(out, 0.002, 0.02);
    Normalize(out, 0.7f);
    return out;
}
} // namespace

// The scientist's lines over the lab speakers, each at its own pitch.
Signal ScientistVoice1()
{
    return Babble(401, 105.0, 12);
}
Signal ScientistVoice2()
{
    return Babble(409, 118.0, 10);
}
Signal ScientistVoice3()
{
    return Babble(419, 131.0, 13);
}
Signal ScientistVoice4()
{
    return Babble(421, 144.0, 9);
}
Signal ScientistVoice5()
{
    return Babble(431, 157.0, 11);
}
Signal ScientistVoice6()
{
    return Babble(433, 170.0, 12);
}
Signal ScientistVoice7()
{
    return Babble(439, 184.0, 10);
}
Signal ScientistVoice8()
{
    return Babble(443, 198.0, 11);
}
} // namespace GenSounds
