/*
 * Builds the demo sample by sample: each bass note's pitch and envelope and each kick's onset come
 * from the voice's absolute sample position, while the oscillator phases carry over in the
 * DemoStream. Each voice keeps its own position and phase, so the bass and kick may be rendered
 * separately or together through render. The free functions build a new DemoStream per call, so
 * they always start at sample zero, and makeDemoAudio sizes three vectors before filling them
 * through renderDemo.
 */
#include "DemoSignal.h"

#include <cmath>

namespace velmora::demo
{
namespace
{
constexpr double kTwoPi = 6.283185307179586;

// At 120 BPM this is 0.5 s, so each eighth-note bass note lasts 0.25 s.
double secondsPerBeat() { return 60.0 / kTempoBpm; }

// A1, A1, C2, A1, D2, C2, G1, E1: a riff that keeps the fundamentals where a
// kick lives, so the bend is easy to hear.
constexpr double kRiffHz[] = { 55.0, 55.0, 65.41, 55.0, 73.42, 65.41, 49.0, 41.2 };
constexpr int kRiffLength = sizeof (kRiffHz) / sizeof (kRiffHz[0]);
} // namespace

long kickOnsetSample (double sampleRate, int beat)
{
    // Rounded to the nearest sample: at 48 kHz, beat 1 gives 24000 and beat 3 gives 72000.
    return std::lround (beat * secondsPerBeat() * sampleRate);
}

DemoStream::DemoStream (double rate) : sampleRate (rate) {}

void DemoStream::render (int numSamples, float* bassLeft, float* bassRight, float* kick)
{
    renderBass (numSamples, bassLeft, bassRight);
    renderKick (numSamples, kick);
}

void DemoStream::renderBass (int numSamples, float* left, float* right)
{
    const double noteSeconds = secondsPerBeat() / 2.0;

    for (int i = 0; i < numSamples; ++i)
    {
        // Time runs from the stream's position, not the block start, so splitting a render into
        // calls changes nothing.
        const double t = (bassPosition + i) / sampleRate;
        // At 48 kHz, sample 12000 gives t = 0.25 s and note 1 (55 Hz), and sample 24000 gives note
        // 2 (65.41 Hz); the riff repeats every 8 notes.
        const int note = static_cast<int> (t / noteSeconds);
        const double inNote = t - note * noteSeconds;
        const double freq = kRiffHz[note % kRiffLength];

        bassPhase += kTwoPi * freq / sampleRate;
        // One subtraction suffices because each step adds less than a full turn at these
        // frequencies.
        if (bassPhase >= kTwoPi)
            bassPhase -= kTwoPi;

        // Short attack, gentle decay, short release at the note's end.
        const double attack = std::fmin (1.0, inNote / 0.004);
        const double release = std::fmin (1.0, (noteSeconds - inNote) / 0.01);
        const double env = attack * release * (0.6 + 0.4 * std::exp (-inNote / 0.15));

        const double fundamental = std::sin (bassPhase);
        const double second = std::sin (2.0 * bassPhase);
        const double third = std::sin (3.0 * bassPhase);

        // The harmonic weights sum to 1.5 on each side (1 + 0.35 + 0.15 and 1 + 0.30 + 0.20), and
        // the envelope never exceeds 1, so each side stays within ±0.5.
        left[i] = static_cast<float> (0.5 * env * (fundamental + 0.35 * second + 0.15 * third) / 1.5);
        right[i] = static_cast<float> (0.5 * env * (fundamental + 0.30 * second + 0.20 * third) / 1.5);
    }
    bassPosition += numSamples;
}

void DemoStream::renderKick (int numSamples, float* out)
{
    // One beat's length in samples, which is 24000 at 48 kHz.
    const long beatSamples = kickOnsetSample (sampleRate, 1);

    for (int i = 0; i < numSamples; ++i)
    {
        const long inBeat = (kickPosition + i) % beatSamples;
        // Restarting the phase at each onset makes every kick the same waveform.
        if (inBeat == 0)
            kickPhase = 0.0;

        const double t = inBeat / sampleRate;
        // Pitch sweeps from 160 Hz down to 48 Hz; the body decays in ~120 ms.
        const double freq = 48.0 + 112.0 * std::exp (-t / 0.03);
        kickPhase += kTwoPi * freq / sampleRate;

        const double body = std::exp (-t / 0.12);
        const double click = std::exp (-t / 0.002) * 0.3;
        // Body and click together reach at most 1.3, so the scaling keeps the kick within ±0.9.
        out[i] = static_cast<float> (0.9 * (body * std::sin (kickPhase) + click * std::sin (kickPhase * 7.0)) / 1.3);
    }
    kickPosition += numSamples;
}

void renderBassLine (double sampleRate, int numSamples, float* left, float* right)
{
    // A new stream renders from sample zero, so this is the start of the demo.
    DemoStream (sampleRate).renderBass (numSamples, left, right);
}

void renderKickPattern (double sampleRate, int numSamples, float* out)
{
    DemoStream (sampleRate).renderKick (numSamples, out);
}

void renderDemo (double sampleRate, int numSamples, float* bassLeft, float* bassRight, float* kick)
{
    DemoStream (sampleRate).render (numSamples, bassLeft, bassRight, kick);
}

DemoAudio makeDemoAudio (double sampleRate, int numSamples)
{
    const auto length = static_cast<size_t> (numSamples);
    // The vectors are allocated at full length before rendering, because renderDemo writes through
    // raw pointers.
    DemoAudio audio { std::vector<float> (length), std::vector<float> (length), std::vector<float> (length) };
    renderDemo (sampleRate, numSamples, audio.left.data(), audio.right.data(), audio.kick.data());
    return audio;
}
} // namespace velmora::demo
