/*
 * Builds the seamless loops. Each recipe starts from Bed, a noise bed rendered longer than the
 * loop and cross-faded down to its exact length, then layers swells, steps, pings and bubbles with
 * the wrap flag on, so anything that runs past the end sounds at the start. Bed must come first,
 * because Swell and the wrapped additions treat the signal's size as the loop length. Each recipe
 * owns a fixed-seed Noise, and Finish here only removes DC and normalizes.
 */
#include "tools/gen_sounds/Noise.h"
#include "tools/gen_sounds/Recipes.h"
#include <cmath>

namespace GenSounds
{
namespace
{
// Cross-fade length at the seam, in seconds. Bed renders this much plus 0.05 s beyond the loop, so
// the fade has material to blend.
constexpr double Fade = 0.1;
constexpr double TwoPi = 6.28318530717958647692;

// A steady noise bed of exactly seconds, its end cross-faded into its start.
Signal Bed(Noise& noise, Burst burst, double seconds)
{
    // For seconds = 1.0 this renders 1.15 s of noise. CrossfadeLoop then gets the loop end At(1.0)
    // and the fade length At(0.1), both as sample counts.
    Signal s = Silence(seconds + Fade + 0.05);
    // The burst is taken by value, so overriding its timing here leaves the caller's copy
    // unchanged; only its band or resonance and amp come through.
    burst.start = 0.0;
    burst.length = seconds + Fade + 0.05;
    burst.attack = 0.0;
    burst.decay = 0.0;
    AddNoise(s, noise, burst);
    return CrossfadeLoop(s, At(seconds), At(Fade));
}

// Amplitude swell of whole cycles over the loop, so it meets itself at the seam.
void Swell(Signal& s, int cycles, double depth)
{
    // In CratePush, 12 cycles over a 1 s loop give 12 swells a second, with depth 0.45 scaling
    // samples between 0.55 and 1.45.
    const double n = static_cast<double>(s.size());
    for (size_t i = 0; i < s.size(); ++i)
    {
        s[i] *= static_cast<float>(1.0 + depth * std::sin(TwoPi * cycles * static_cast<double>(i) / n));
    }
}

void Step(Signal& s, Noise& noise, double start, double pitch, double amp)
{
    // Same shape as a one-shot footstep, but with fixed 0.18 s and 0.12 s lengths, and both layers
    // wrap at the loop seam.
    Tone body;
    body.start = start;
    body.length = 0.18;
    body.f0 = pitch * 1.6;
    body.f1 = pitch * 0.7;
    body.amp = amp;
    body.decay = 0.05;
    AddTone(s, body, true);
    Burst crunch;
    crunch.start = start;
    crunch.length = 0.12;
    crunch.amp = amp * 0.6;
    crunch.lowCut = 150.0;
    crunch.highCut = 3000.0;
    crunch.decay = 0.03;
    AddNoise(s, noise, crunch, true);
}

void Ping(Signal& s, double start, double freq, double amp)
{
    // Partial i's amplitude is amp/(1+i). For example, 820 at 0.35 gives 820, 1976 and 3173 at
    // 0.35, 0.175 and 0.117.
    const double ratios[] = {1.0, 2.41, 3.87};
    for (int i = 0; i < 3; ++i)
    {
        Tone t;
        t.start = start;
        t.length = 0.3;
        t.f0 = t.f1 = freq * ratios[i];
        t.amp = amp / (1.0 + i);
        t.attack = 0.001;
        t.decay = 0.08;
        AddTone(s, t, true);
    }
}

void LoopBubble(Signal& s, double start, double pitch, double amp)
{
    Tone t;
    t.start = start;
    t.length = 0.07;
    t.f0 = pitch;
    t.f1 = pitch * 1.9;
    t.amp = amp;
    t.attack = 0.004;
    t.decay = 0.025;
    AddTone(s, t, true);
}

// Unlike the one-shot version, this skips FadeEdges and leaves the ends exactly as Bed's
// cross-fade made them.
Signal Finish(Signal s, float peak)
{
    RemoveDc(s);
    Normalize(s, peak);
    return s;
}

// Band and Resonant set only the filter and amp; Bed overrides all timing.
Burst Band(double lowCut, double highCut, double amp)
{
    Burst b;
    b.lowCut = lowCut;
    b.highCut = highCut;
    b.amp = amp;
    return b;
}

Burst Resonant(double centre, double q, double amp)
{
    Burst b;
    b.centre0 = b.centre1 = centre;
    b.q = q;
    b.amp = amp;
    return b;
}
} // namespace

Signal SolidMove()
{
    Noise noise(301);
    // Steps at 0 and 0.5 s in a 1 s loop, so each repeat has two evenly spaced footfalls.
    Signal s = Bed(noise, Band(40.0, 300.0, 0.25), 1.0);
    Step(s, noise, 0.0, 70.0, 0.8);
    Step(s, noise, 0.5, 78.0, 0.8);
    return Finish(s, 0.7f);
}

Signal SolidMoveMetal()
{
    Noise noise(311);
    Signal s = Bed(noise, Resonant(1800.0, 8.0, 0.15), 1.0);
    Step(s, noise, 0.0, 90.0, 0.6);
    Step(s, noise, 0.5, 95.0, 0.6);
    Ping(s, 0.0, 820.0, 0.35);
    Ping(s, 0.5, 760.0, 0.35);
    return Finish(s, 0.7f);
}

Signal CratePush()
{
    Noise noise(321);
    Signal s = Bed(noise, Resonant(420.0, 3.0, 1.0), 1.0);
    Swell(s, 12, 0.45); // the judder of wood dragged over stone
    return Finish(s, 0.6f);
}

Signal PlayerPushCrate()
{
    Noise noise(331);
    Signal s = Bed(noise, Band(30.0, 220.0, 0.6), 0.8);
    Swell(s, 2, 0.3);
    // Scrapes at 0 and 0.4 s fall on each half of the 0.8 s loop.
    for (double start : {0.0, 0.4})
    {
        Burst scrape = Resonant(650.0, 4.0, 0.6);
        scrape.start = start;
        scrape.length = 0.3;
        scrape.attack = 0.06;
        scrape.decay = 0.1;
        AddNoise(s, noise, scrape, true);
    }
    return Finish(s, 0.6f);
}

Signal LiquidIdle()
{
    Noise noise(341);
    Signal s = Bed(noise, Band(60.0, 400.0, 0.05), 2.0);
    for (int i = 0; i < 10; ++i)
    {
        LoopBubble(s, noise.Range(0.0, 2.0), noise.Range(260.0, 600.0), noise.Range(0.2, 0.5));
    }
    return Finish(s, 0.45f);
}

Signal LiquidMove()
{
    Noise noise(351);
    Signal s = Bed(noise, Resonant(600.0, 1.5, 0.5), 1.0);
    Swell(s, 2, 0.6); // two sloshes a second
    for (int i = 0; i < 6; ++i)
    {
        LoopBubble(s, noise.Range(0.0, 1.0), noise.Range(350.0, 800.0), noise.Range(0.2, 0.4));
    }
    return Finish(s, 0.55f);
}

Signal GasMove()
{
    Noise noise(361);
    Signal s = Bed(noise, Band(1800.0, 8000.0, 0.6), 2.0);
    Swell(s, 1, 0.3);
    return Finish(s, 0.35f);
}

// A fan's air rush, beating with the blades, over the motor's low hum.
Signal FanHum()
{
    Noise noise(371);
    Signal s = Bed(noise, Band(200.0, 2500.0, 0.5), 2.0);
    // 24 cycles over the 2 s loop give 12 blade beats a second.
    Swell(s, 24, 0.35);
    Tone motor;
    motor.length = 2.0;
    motor.f0 = motor.f1 = 98.0;
    motor.amp = 0.25;
    motor.attack = 0.0;
    motor.partials = {1.0f, 0.5f, 0.25f, 0.1f};
    AddTone(s, motor, true);
    return Finish(s, 0.5f);
}

// Flames: a soft roar with pops and crackles scattered over it.
Signal FireCrackle()
{
    Noise noise(381);
    Signal s = Bed(noise, Band(80.0, 900.0, 0.45), 2.0);
    Swell(s, 3, 0.25);
    for (int i = 0; i < 28; ++i)
    {
        Burst pop = Band(1500.0, 7000.0, noise.Range(0.3, 0.9));
        // Pops may start up to 1.95 s into the 2 s loop; wrap carries any tail over into the
        // start.
        pop.start = noise.Range(0.0, 1.95);
        pop.length = noise.Range(0.005, 0.02);
        pop.attack = 0.0005;
        pop.decay = 0.004;
        AddNoise(s, noise, pop, true);
    }
    return Finish(s, 0.5f);
}

// Station machinery: a motor drone, a clank twice a second and a hiss of air between.
Signal Machinery()
{
    Noise noise(391);
    Signal s = Bed(noise, Band(60.0, 500.0, 0.3), 2.0);
    Tone drone;
    drone.length = 2.0;
    drone.f0 = drone.f1 = 55.0;
    drone.amp = 0.3;
    drone.attack = 0.0;
    drone.partials = {1.0f, 0.6f, 0.4f, 0.3f}; // a buzz of whole cycles, so the seam does not click
    AddTone(s, drone, true);
    for (int beat = 0; beat < 4; ++beat)
    {
        // Four beats at 0, 0.5, 1.0 and 1.5 s, alternating 310 and 270. Each beat's hiss follows
        // 0.2 s after its clank.
        Ping(s, 0.5 * beat, beat % 2 == 0 ? 310.0 : 270.0, 0.4);
        Burst hiss = Band(2500.0, 8000.0, 0.2);
        hiss.start = 0.5 * beat + 0.2;
        hiss.length = 0.15;
        hiss.attack = 0.03;
        hiss.decay = 0.08;
        AddNoise(s, noise, hiss, true);
    }
    return Finish(s, 0.55f);
}
} // namespace GenSounds
