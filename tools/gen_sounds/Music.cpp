/*
 * Renders the two music loops, each four bars of four beats built from a table of chords. Every
 * bar lays a sustained Pad of the chord's four tones, bass notes from chord.bass, and an arpeggio
 * of eight half-beat notes picked by a pattern; GameMusic adds offbeat shaker bursts. Every note
 * goes through Note with wrap on, and Finish removes DC and normalizes to 0.7.
 */
#include "tools/gen_sounds/Noise.h"
#include "tools/gen_sounds/Recipes.h"
#include <array>

namespace GenSounds
{
namespace
{
// MIDI note numbers: bass is the root for the bass line, and tones are the four notes shared by
// the pad and the arpeggio.
struct Chord
{
    int bass;
    std::array<int, 4> tones;
};

// Everything is rendered onto the circle of the loop, so the tails of the last bar sound under the first.
void Note(Signal& s, double start, double length, int midi, double amp, double attack, double decay,
          std::array<float, 4> partials)
{
    Tone t;
    t.start = start;
    t.length = length;
    t.f0 = t.f1 = MidiToHz(midi);
    t.amp = amp;
    t.attack = attack;
    t.decay = decay;
    t.partials = partials;
    AddTone(s, t, true);
}

void Pad(Signal& s, double start, double length, const Chord& chord, double amp)
{
    for (int tone : chord.tones)
    {
        // The attack is 0.3 of the length. In MenuMusic a pad lasts 4.4 * 0.75 = 3.3 s, so it
        // swells over 0.99 s.
        Note(s, start, length, tone, amp, length * 0.3, 0.0, {1.0f, 0.15f, 0.0f, 0.0f});
    }
}

Signal Finish(Signal s)
{
    RemoveDc(s);
    Normalize(s, 0.7f);
    return s;
}
} // namespace

// Calm title music: C major sevenths, 80 beats a minute, sixteen beats.
Signal MenuMusic()
{
    // 0.75 s a beat is 80 beats a minute; sixteen beats make a 12 s loop.
    constexpr double beat = 0.75;
    const Chord chords[] = {
        {36, {60, 64, 67, 71}}, {33, {57, 60, 64, 67}}, {29, {57, 60, 64, 65}}, {31, {55, 59, 62, 67}}};
    const int pattern[] = {0, 1, 2, 3, 2, 1, 2, 3};
    Signal s = Silence(16 * beat);
    for (int bar = 0; bar < 4; ++bar)
    {
        const Chord& chord = chords[bar];
        const double barStart = bar * 4 * beat;
        // At 4.4 beats, each pad overlaps the next bar by 0.4 beat, and the last bar's overlap
        // wraps under the first.
        Pad(s, barStart, 4.4 * beat, chord, 0.05);
        Note(s, barStart, 2.0 * beat, chord.bass + 12, 0.22, 0.02, 0.9, {1.0f, 0.3f, 0.0f, 0.0f});
        // The second bass note, bass + 19, is an octave and a fifth above the root, two beats into
        // the bar.
        Note(s, barStart + 2 * beat, 2.0 * beat, chord.bass + 19, 0.16, 0.02, 0.9, {1.0f, 0.3f, 0.0f, 0.0f});
        for (int i = 0; i < 8; ++i)
        {
            // The pattern indexes the chord's tones, raised an octave. Bar 0, step 0 gives 60 + 12
            // = 72.
            const int tone = chord.tones[static_cast<size_t>(pattern[i])] + 12;
            Note(s, barStart + i * beat * 0.5, 1.2, tone, 0.12, 0.01, 0.45, {1.0f, 0.25f, 0.08f, 0.0f});
        }
    }
    return Finish(s);
}

// Gentle level music: D minor to C, 96 beats a minute, sixteen beats, with a soft shaker.
Signal GameMusic()
{
    // 0.625 s a beat is 96 beats a minute; sixteen beats make a 10 s loop.
    constexpr double beat = 0.625;
    const Chord chords[] = {
        {38, {62, 65, 69, 72}}, {34, {58, 62, 65, 69}}, {41, {60, 65, 69, 72}}, {36, {60, 62, 67, 72}}};
    const int pattern[] = {0, 2, 1, 3, 2, 1, 3, 2};
    Noise noise(401);
    Signal s = Silence(16 * beat);
    for (int bar = 0; bar < 4; ++bar)
    {
        const Chord& chord = chords[bar];
        const double barStart = bar * 4 * beat;
        Pad(s, barStart, 4.3 * beat, chord, 0.035);
        Note(s, barStart, 1.5 * beat, chord.bass + 12, 0.25, 0.015, 0.5, {1.0f, 0.4f, 0.1f, 0.0f});
        Note(s, barStart + 2.5 * beat, 1.5 * beat, chord.bass + 12, 0.2, 0.015, 0.5,
             {1.0f, 0.4f, 0.1f, 0.0f});
        for (int i = 0; i < 8; ++i)
        {
            const int tone = chord.tones[static_cast<size_t>(pattern[i])] + 12;
            // marimba-like: a strong fourth partial that dies fast
            Note(s, barStart + i * beat * 0.5, 0.7, tone, 0.11, 0.004, 0.25, {1.0f, 0.0f, 0.0f, 0.2f});
        }
        for (int i = 0; i < 4; ++i)
        {
            Burst shaker;
            // Shakers fall halfway between beats, at 0.5, 1.5, 2.5 and 3.5 beats into each bar.
            shaker.start = barStart + (i + 0.5) * beat;
            shaker.length = 0.08;
            shaker.amp = 0.05;
            shaker.attack = 0.01;
            shaker.decay = 0.02;
            shaker.lowCut = 5000.0;
            shaker.highCut = 10000.0;
            AddNoise(s, noise, shaker, true);
        }
    }
    return Finish(s);
}
} // namespace GenSounds
