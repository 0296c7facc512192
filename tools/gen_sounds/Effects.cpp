/*
 * Builds the one-shot game sounds, each as a short Signal. A recipe starts from a Silence buffer
 * of fixed length, layers tones and filtered noise bursts onto it through AddTone and AddNoise,
 * and passes the result through Finish. Blip and Hiss fill a Tone or Burst from positional
 * arguments, and Thump, Bubble and Bell combine those into reusable gestures. Recipes that need
 * randomness own a Noise with their own fixed seed, so one sound's draws never shift another's.
 * Within a recipe, the sequence of draws decides every random value after it.
 */
#include "tools/gen_sounds/Noise.h"
#include "tools/gen_sounds/Recipes.h"

namespace GenSounds
{
namespace
{
// Takes the signal by value and returns it. Normalize comes after DC removal and the edge fades,
// so the peak it scales to is measured on the final shape.
Signal Finish(Signal s, float peak)
{
    RemoveDc(s);
    FadeEdges(s, 0.002, 0.01);
    Normalize(s, peak);
    return s;
}

// Copies its six arguments into a Tone. Fields not set here, such as attack, wave, partials and
// vibrato, keep the Tone's defaults unless the caller changes them afterwards.
Tone Blip(double start, double length, double f0, double f1, double amp, double decay)
{
    Tone t;
    t.start = start;
    t.length = length;
    t.f0 = f0;
    t.f1 = f1;
    t.amp = amp;
    t.decay = decay;
    return t;
}

// Same as Blip for a Burst, using the lowCut/highCut pair. The centre0/centre1/q fields that
// LogoSwoosh and others set by hand stay at their defaults.
Burst Hiss(double start, double length, double amp, double lowCut, double highCut, double decay)
{
    Burst b;
    b.start = start;
    b.length = length;
    b.amp = amp;
    b.lowCut = lowCut;
    b.highCut = highCut;
    b.decay = decay;
    return b;
}

// Low body thump plus a short crunch: footsteps, landings, impacts.
void Thump(Signal& s, Noise& noise, double start, double pitch, double amp, double length)
{
    // Pitch 100 and length 0.2 give a tone with f0 160, f1 70 and decay 0.06. The noise lasts 0.12
    // s at half the amplitude, with decay 0.024.
    AddTone(s, Blip(start, length, pitch * 1.6, pitch * 0.7, amp, length * 0.3));
    AddNoise(s, noise, Hiss(start, length * 0.6, amp * 0.5, 80.0, 2500.0, length * 0.12));
}

// An underwater bubble: a short sine whose pitch rises as it pops.
void Bubble(Signal& s, double start, double pitch, double amp, bool wrap = false)
{
    // With a fixed 0.07 s length, a bubble started before 2.05 s ends before 2.12 s, inside the
    // 2.2 s buffers of Bubbling and BubblingMuffle. The wrap flag is passed straight to AddTone.
    Tone t = Blip(start, 0.07, pitch, pitch * 1.9, amp, 0.025);
    t.attack = 0.004;
    AddTone(s, t, wrap);
}

// Bell with the inharmonic partials of a small chime.
void Bell(Signal& s, double start, double freq, double amp, double length)
{
    // Partial i gets frequency freq*ratios[i] (f0 equals f1, so no glide), level amp*amps[i] and
    // decay length/(1.5+i), so higher partials fade sooner. Length 1.2 gives decays of 0.8, 0.48,
    // 0.34 and 0.27.
    const double ratios[] = {1.0, 2.76, 5.4, 8.93};
    const double amps[] = {1.0, 0.45, 0.25, 0.12};
    for (int i = 0; i < 4; ++i)
    {
        AddTone(s,
                Blip(start, length, freq * ratios[i], freq * ratios[i], amp * amps[i], length / (1.5 + i)));
    }
}
} // namespace

Signal MenuToggle()
{
    Signal s = Silence(0.16);
    // The second blip starts as the first ends, at 0.06 s, and ends at 0.15 s, inside the 0.16 s
    // buffer.
    AddTone(s, Blip(0.0, 0.06, 620.0, 640.0, 0.5, 0.03));
    AddTone(s, Blip(0.06, 0.09, 930.0, 950.0, 0.5, 0.04));
    return Finish(s, 0.55f);
}

Signal MenuClick()
{
    Noise noise(11);
    Signal s = Silence(0.06);
    AddTone(s, Blip(0.0, 0.04, 1500.0, 1100.0, 0.6, 0.01));
    AddNoise(s, noise, Hiss(0.0, 0.015, 0.5, 2000.0, 9000.0, 0.004));
    return Finish(s, 0.6f);
}

Signal MenuHover()
{
    Signal s = Silence(0.05);
    AddTone(s, Blip(0.0, 0.045, 2200.0, 2400.0, 0.4, 0.012));
    return Finish(s, 0.3f);
}

// Pause plays 880 then 660; PlayerUnpause plays the same two blips in the opposite pitch order.
// The second blip starts 0.01 s before the first ends.
Signal PlayerPause()
{
    Signal s = Silence(0.3);
    AddTone(s, Blip(0.0, 0.12, 880.0, 880.0, 0.5, 0.06));
    AddTone(s, Blip(0.11, 0.18, 660.0, 660.0, 0.5, 0.08));
    return Finish(s, 0.55f);
}

Signal PlayerUnpause()
{
    Signal s = Silence(0.3);
    AddTone(s, Blip(0.0, 0.12, 660.0, 660.0, 0.5, 0.06));
    AddTone(s, Blip(0.11, 0.18, 880.0, 880.0, 0.5, 0.08));
    return Finish(s, 0.55f);
}

Signal LogoSwoosh()
{
    Noise noise(21);
    Signal s = Silence(0.9);
    // Rise is shaped with centre0/centre1/q instead of a lowCut/highCut band. Fall copies it and
    // overrides only timing and centres, so it keeps amp 1.0 and q 3.0.
    Burst rise;
    rise.length = 0.5;
    rise.amp = 1.0;
    rise.attack = 0.35;
    rise.centre0 = 300.0;
    rise.centre1 = 3200.0;
    rise.q = 3.0;
    AddNoise(s, noise, rise);
    Burst fall = rise;
    // Fall starts at 0.45 s, 0.05 s before rise ends, and runs to exactly 0.9 s, the buffer's end.
    fall.start = 0.45;
    fall.length = 0.45;
    fall.attack = 0.02;
    fall.decay = 0.12;
    fall.centre0 = 3200.0;
    fall.centre1 = 700.0;
    AddNoise(s, noise, fall);
    return Finish(s, 0.7f);
}

Signal WrenBoing()
{
    Signal s = Silence(0.8);
    Tone t = Blip(0.0, 0.8, 170.0, 230.0, 0.7, 0.3);
    t.vibratoHz = 11.0;
    t.vibratoDepth = 0.35;
    t.vibratoDecay = 0.25;
    t.partials = {1.0f, 0.35f, 0.12f, 0.0f};
    AddTone(s, t);
    return Finish(s, 0.75f);
}

Signal ChirpSound()
{
    Signal s = Silence(0.36);
    for (int i = 0; i < 3; ++i)
    {
        // Chirp i starts at 0.11*i with f0 2500, 2650 and 2800 in turn, all with f1 4600. The last
        // one ends at 0.29 s.
        Tone t = Blip(0.11 * i, 0.07, 2500.0 + 150.0 * i, 4600.0, 0.5, 0.05);
        t.attack = 0.01;
        AddTone(s, t);
    }
    return Finish(s, 0.5f);
}

Signal Bubbling()
{
    Noise noise(31);
    Signal s = Silence(2.2);
    for (int i = 0; i < 40; ++i)
    {
        Bubble(s, noise.Range(0.0, 2.05), noise.Range(320.0, 900.0), noise.Range(0.2, 0.6));
    }
    return Finish(s, 0.6f);
}

Signal BubblingMuffle()
{
    Noise noise(37);
    Signal s = Silence(2.2);
    for (int i = 0; i < 40; ++i)
    {
        Bubble(s, noise.Range(0.0, 2.05), noise.Range(180.0, 450.0), noise.Range(0.2, 0.6));
    }
    // The two low passes run in series on the mixed bubbles, before Finish normalizes the quieter
    // result back up to 0.5.
    LowPass(s, 500.0);
    LowPass(s, 700.0);
    return Finish(s, 0.5f);
}

Signal Troops()
{
    Noise noise(41);
    Signal s = Silence(3.2);
    // Each soldier draws one timing offset of up to 0.04 s and keeps it for all six steps, so the
    // marchers stay slightly out of step. The latest step starts at 2.59 s and ends by 2.79 s.
    for (int soldier = 0; soldier < 5; ++soldier)
    {
        const double offset = noise.Range(0.0, 0.04);
        for (int step = 0; step < 6; ++step)
        {
            Thump(s, noise, 0.05 + step * 0.5 + offset, noise.Range(70.0, 95.0), 0.35, 0.2);
        }
    }
    return Finish(s, 0.75f);
}

Signal BombTimer()
{
    Noise noise(51);
    Signal s = Silence(2.2);
    for (int tick = 0; tick < 4; ++tick)
    {
        // Even ticks use 2000 and odd ticks use 1600. Ticks land at 0, 0.5, 1.0 and 1.5 s.
        const double pitch = tick % 2 == 0 ? 2000.0 : 1600.0;
        AddTone(s, Blip(tick * 0.5, 0.05, pitch, pitch, 0.5, 0.012));
        AddNoise(s, noise, Hiss(tick * 0.5, 0.01, 0.3, 3000.0, 9000.0, 0.003));
    }
    // Final beep at 2.0 s lasting 0.18 s, so it ends at 2.18 s, just inside the 2.2 s buffer.
    AddTone(s, Blip(2.0, 0.18, 2600.0, 2600.0, 0.4, 0.0));
    return Finish(s, 0.6f);
}

Signal BombExplode()
{
    Noise noise(61);
    Signal s = Silence(2.2);
    AddTone(s, Blip(0.0, 1.4, 70.0, 28.0, 1.0, 0.4));
    AddNoise(s, noise, Hiss(0.0, 2.2, 1.0, 30.0, 1800.0, 0.45));
    AddNoise(s, noise, Hiss(0.0, 0.3, 0.6, 800.0, 8000.0, 0.05));
    for (int i = 0; i < 12; ++i)
    {
        // Twelve debris hisses start between 0.2 and 1.4 s, each 0.08 s long.
        AddNoise(s, noise, Hiss(noise.Range(0.2, 1.4), 0.08, noise.Range(0.1, 0.3), 300.0, 4000.0, 0.02));
    }
    return Finish(s, 0.9f);
}

namespace
{
// A door motor that glides between two pitches and ends on a clunk.
Signal Door(double from, double to, double clunkPitch, uint32_t seed)
{
    Noise noise(seed);
    Signal s = Silence(1.0);
    Tone motor = Blip(0.0, 0.75, from, to, 0.35, 0.0);
    motor.wave = Wave::Saw;
    motor.attack = 0.08;
    AddTone(s, motor);
    AddNoise(s, noise, Hiss(0.0, 0.75, 0.15, 200.0, 1200.0, 0.0));
    // The low pass covers only the motor and its hiss. Thump is added after it, so the clunk's
    // crunch noise keeps its band up to 2500 Hz.
    LowPass(s, 900.0);
    // The clunk starts at 0.74 s, 0.01 s before the motor's 0.75 s ends.
    Thump(s, noise, 0.74, clunkPitch, 0.9, 0.25);
    return Finish(s, 0.75f);
}
} // namespace

Signal DoorOpen()
{
    // The motor runs with f0 60 and f1 95, ending on a 90 clunk. DoorClose uses f0 95 and f1 55
    // with a lower 60 clunk and its own seed.
    return Door(60.0, 95.0, 90.0, 71);
}

Signal DoorClose()
{
    return Door(95.0, 55.0, 60.0, 73);
}

Signal WallSwitch()
{
    Noise noise(81);
    Signal s = Silence(0.15);
    for (int i = 0; i < 2; ++i)
    {
        // Two clicks 0.06 s apart. Click i's tone is 1250 - 200*i, so 1250 then 1050.
        AddNoise(s, noise, Hiss(i * 0.06, 0.012, 0.6, 1500.0, 8000.0, 0.003));
        AddTone(s, Blip(i * 0.06, 0.05, 1250.0 - 200.0 * i, 1250.0 - 200.0 * i, 0.35, 0.012));
    }
    return Finish(s, 0.65f);
}

Signal Respawn()
{
    Noise noise(91);
    Signal s = Silence(0.9);
    const double notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
    {
        // Notes start every 0.09 s, so the last begins at 0.36 s and ends at 0.76 s. Partials {1,
        // 0, 0.2, 0} keep only the first and third.
        Tone t = Blip(i * 0.09, 0.4, MidiToHz(notes[i]), MidiToHz(notes[i]), 0.3, 0.15);
        t.partials = {1.0f, 0.0f, 0.2f, 0.0f};
        AddTone(s, t);
    }
    // Only timing, amp and the resonant fields are set; start keeps the Burst default.
    Burst shimmer;
    shimmer.length = 0.8;
    shimmer.amp = 0.25;
    shimmer.attack = 0.3;
    shimmer.centre0 = 1500.0;
    shimmer.centre1 = 6000.0;
    shimmer.q = 6.0;
    AddNoise(s, noise, shimmer);
    return Finish(s, 0.6f);
}

Signal FloorSwitch()
{
    Noise noise(101);
    Signal s = Silence(0.25);
    Thump(s, noise, 0.0, 120.0, 0.8, 0.22);
    AddNoise(s, noise, Hiss(0.0, 0.012, 0.5, 1500.0, 7000.0, 0.003));
    return Finish(s, 0.7f);
}

Signal CheckPoint()
{
    Signal s = Silence(1.3);
    Bell(s, 0.0, MidiToHz(84), 0.4, 1.2);
    // The second bell starts 0.12 s later and ends at 1.27 s, inside the 1.3 s buffer.
    Bell(s, 0.12, MidiToHz(91), 0.35, 1.15);
    return Finish(s, 0.6f);
}

Signal PlatformCrumble()
{
    Noise noise(111);
    Signal s = Silence(1.2);
    AddNoise(s, noise, Hiss(0.0, 1.2, 0.4, 40.0, 400.0, 0.5));
    for (int i = 0; i < 45; ++i)
    {
        // Starts stay at or below 1.05 s, so each 0.05 s crackle ends by 1.1 s.
        const double start = noise.Range(0.0, 1.05);
        AddNoise(s, noise,
                 Hiss(start, 0.05, noise.Range(0.2, 0.6), 300.0, noise.Range(1500.0, 4000.0), 0.012));
    }
    return Finish(s, 0.75f);
}

Signal Dialogue()
{
    Signal s = Silence(0.16);
    Tone t = Blip(0.0, 0.15, 520.0, 780.0, 0.5, 0.06);
    t.partials = {1.0f, 0.3f, 0.0f, 0.0f};
    AddTone(s, t);
    return Finish(s, 0.5f);
}

// A pistol shot: a sharp broadband crack, the blast's low thump and a short tail off the lab walls.
Signal Endshoot()
{
    Noise noise(121);
    Signal s = Silence(0.6);
    AddNoise(s, noise, Hiss(0.0, 0.05, 1.0, 900.0, 10000.0, 0.008));
    AddNoise(s, noise, Hiss(0.0, 0.18, 0.6, 60.0, 1500.0, 0.04));
    AddTone(s, Blip(0.0, 0.2, 160.0, 45.0, 0.8, 0.05));
    // The room tail starts 0.03 s in and runs to 0.58 s, overlapping the crack and thump.
    AddNoise(s, noise, Hiss(0.03, 0.55, 0.12, 200.0, 3000.0, 0.15));
    return Finish(s, 0.85f);
}

Signal CratePushStart()
{
    Noise noise(131);
    Signal s = Silence(0.35);
    // Start and attack are not set and keep the Burst defaults.
    Burst scrape;
    scrape.length = 0.3;
    scrape.amp = 0.8;
    scrape.decay = 0.12;
    scrape.centre0 = 350.0;
    scrape.centre1 = 600.0;
    scrape.q = 4.0;
    AddNoise(s, noise, scrape);
    Thump(s, noise, 0.0, 100.0, 0.6, 0.2);
    return Finish(s, 0.7f);
}

namespace
{
Signal Shove(double pitch, uint32_t seed)
{
    Noise noise(seed);
    Signal s = Silence(0.32);
    Burst whoosh;
    whoosh.length = 0.18;
    whoosh.amp = 0.6;
    whoosh.attack = 0.08;
    // The whoosh centre goes from 6 to 18 times the pitch: 540 to 1620 for PlayerShove1 (pitch
    // 90), and 690 to 2070 for PlayerShove2 (pitch 115).
    whoosh.centre0 = pitch * 6.0;
    whoosh.centre1 = pitch * 18.0;
    whoosh.q = 2.5;
    AddNoise(s, noise, whoosh);
    // The thump starts at 0.12 s and ends at 0.30 s, inside the 0.32 s buffer.
    Thump(s, noise, 0.12, pitch, 0.8, 0.18);
    return Finish(s, 0.75f);
}
} // namespace

Signal PlayerShove1()
{
    return Shove(90.0, 141);
}

Signal PlayerShove2()
{
    return Shove(115.0, 143);
}

Signal PlayerLand()
{
    Noise noise(151);
    Signal s = Silence(0.35);
    Thump(s, noise, 0.0, 65.0, 1.0, 0.32);
    return Finish(s, 0.85f);
}

Signal Freeze()
{
    Noise noise(161);
    Signal s = Silence(1.0);
    for (int i = 0; i < 70; ++i)
    {
        // crackles crowd together towards the end as the ice closes
        const double u = noise.Range(0.0, 1.0);
        // Squaring u bunches start times near 0.9 s. For example, u = 0.5 gives 0.675, so half the
        // crackles land in the last 0.225 s of the 0.9 s range.
        const double start = 0.9 * (1.0 - u * u);
        AddNoise(s, noise, Hiss(start, 0.01, noise.Range(0.2, 0.7), 3000.0, 11000.0, 0.002));
    }
    // The shimmer spans the whole 1.0 s buffer; its 0.4 s attack makes it grow under the crackles.
    Tone shimmer = Blip(0.0, 1.0, 3100.0, 3600.0, 0.08, 0.0);
    shimmer.attack = 0.4;
    AddTone(s, shimmer);
    return Finish(s, 0.6f);
}

Signal LiquidSplash()
{
    Noise noise(171);
    Signal s = Silence(0.65);
    AddNoise(s, noise, Hiss(0.0, 0.4, 0.9, 600.0, 7000.0, 0.09));
    AddTone(s, Blip(0.0, 0.15, 200.0, 90.0, 0.4, 0.05));
    for (int i = 0; i < 8; ++i)
    {
        // Eight small bubbles start between 0.08 and 0.5 s, after the splash's onset.
        Bubble(s, noise.Range(0.08, 0.5), noise.Range(500.0, 1100.0), noise.Range(0.1, 0.3));
    }
    return Finish(s, 0.7f);
}

Signal PlayerDeath()
{
    Noise noise(181);
    Signal s = Silence(0.95);
    Tone t = Blip(0.0, 0.9, 620.0, 110.0, 0.5, 0.4);
    t.wave = Wave::Square;
    AddTone(s, t);
    // The low pass here touches only the square-wave tone. The hiss added after it keeps its full
    // 200 to 3000 band.
    LowPass(s, 2000.0);
    AddNoise(s, noise, Hiss(0.0, 0.3, 0.4, 200.0, 3000.0, 0.08));
    return Finish(s, 0.7f);
}

Signal PlayerDeathGrunt()
{
    Noise noise(191);
    Signal source = Silence(0.38);
    Tone voice = Blip(0.0, 0.36, 140.0, 85.0, 0.6, 0.15);
    voice.wave = Wave::Saw;
    voice.attack = 0.02;
    AddTone(source, voice);
    AddNoise(source, noise, Hiss(0.0, 0.3, 0.08, 300.0, 4000.0, 0.1));
    // two vocal formants shape the buzz into an "uh"
    Signal s = Silence(0.38);
    for (double formant : {600.0, 1100.0})
    {
        // Each band starts from a fresh copy of the unfiltered source. The 600 formant keeps
        // roughly 420 to 780, and the 1100 formant keeps 770 to 1430, before both are summed into
        // s.
        Signal band = source;
        HighPass(band, formant * 0.7);
        LowPass(band, formant * 1.3);
        Mix(s, band);
    }
    return Finish(s, 0.7f);
}

Signal EnemyHit()
{
    Noise noise(201);
    Signal s = Silence(0.22);
    AddNoise(s, noise, Hiss(0.0, 0.08, 0.8, 400.0, 5000.0, 0.02));
    Thump(s, noise, 0.0, 150.0, 0.8, 0.2);
    return Finish(s, 0.75f);
}

Signal EnemyShoot()
{
    Signal s = Silence(0.22);
    Tone t = Blip(0.0, 0.2, 1500.0, 380.0, 0.5, 0.08);
    t.partials = {1.0f, 0.0f, 0.3f, 0.0f};
    AddTone(s, t);
    return Finish(s, 0.6f);
}

Signal EnemyDeath()
{
    Noise noise(211);
    Signal s = Silence(0.75);
    Tone buzz = Blip(0.0, 0.7, 300.0, 55.0, 0.45, 0.3);
    buzz.wave = Wave::Saw;
    buzz.vibratoHz = 25.0;
    buzz.vibratoDepth = 0.08;
    AddTone(s, buzz);
    AddNoise(s, noise, Hiss(0.0, 0.5, 0.35, 150.0, 2500.0, 0.15));
    // Applied after both layers, so this low pass shapes the buzz and the hiss alike.
    LowPass(s, 3000.0);
    return Finish(s, 0.7f);
}
} // namespace GenSounds
