/*
 * Builds the fixed test signals from arithmetic alone. Sines come from a unit phasor turned by
 * Taylor-series steps, decays from a linear per-sample factor, and noise from a linear
 * congruential generator. renderBass fills the main channels of makeFixedAudio and renderKicks
 * fills its sidechain. makeKicksWithSubTails builds a separate kick train from the same parts.
 */
#include "FixedSignals.h"

#include <cstdint>

namespace velmora::test
{
namespace
{
constexpr double kTwoPi = 6.283185307179586;

// A unit phasor turned by a small angle per sample; cos and sin of the step
// come from their Taylor series, and one Newton step keeps the length at 1.
struct Phasor
{
    double c = 1.0, s = 0.0;

    void turn (double angle)
    {
        const double a2 = angle * angle;
        // Taylor series up to the sixth power for cos and the seventh for sin. These are accurate
        // for the small angles of audio frequencies per sample.
        const double cosStep = 1.0 - a2 * (0.5 - a2 * (1.0 / 24.0 - a2 / 720.0));
        const double sinStep = angle * (1.0 - a2 * (1.0 / 6.0 - a2 * (1.0 / 120.0 - a2 / 5040.0)));
        const double nextC = c * cosStep - s * sinStep;
        const double nextS = s * cosStep + c * sinStep;
        // One Newton step for 1 / sqrt (r²) starting from 1. It pulls the length back to 1 so
        // rounding errors cannot grow over millions of turns.
        const double fix = 1.5 - 0.5 * (nextC * nextC + nextS * nextS);
        c = nextC * fix;
        s = nextS * fix;
    }
    // 2 s c is sin 2θ, and s (3 - 4 s²) is sin 3θ, the second and third harmonics of the same
    // phase.
    double sin2() const { return 2.0 * s * c; }
    double sin3() const { return s * (3.0 - 4.0 * s * s); }
};

// A decay by a factor per sample: about exp (-1 / (seconds * rate)).
double decayPerSample (double seconds, double rate)
{
    // A first-order expansion of the exponential. For 0.15 s at 48 kHz it gives 1 - 1 / 7200 per
    // sample.
    return 1.0 - 1.0 / (seconds * rate);
}

struct Noise
{
    uint32_t state = 12345u;
    double next()
    {
        // 32-bit unsigned arithmetic wraps modulo 2^32. With the fixed seed, every call sequence
        // gives the same values.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits scaled by 2^-24 give [0, 1), and the shift by 0.5 centres that on zero.
        return static_cast<double> (state >> 8) * (1.0 / 16777216.0) - 0.5;
    }
};

void renderBass (double rate, int n, float* left, float* right)
{
    constexpr double riffHz[] = { 55.0, 55.0, 65.41, 55.0, 73.42, 65.41, 49.0, 41.2 };
    // At 48 kHz a note lasts 12000 samples, the attack 193 and the release 481. The + 1 keeps the
    // ramps non-zero at any rate.
    const int noteLength = static_cast<int> (rate * 0.25);
    const int attack = static_cast<int> (rate * 0.004) + 1;
    const int release = static_cast<int> (rate * 0.01) + 1;
    const double decay = decayPerSample (0.15, rate);
    Phasor phasor;
    Noise noise;
    double body = 1.0;
    for (int i = 0; i < n; ++i)
    {
        const int inNote = i % noteLength;
        if (inNote == 0)
            body = 1.0;
        body *= decay;
        // Each note lasts 0.25 s, so the eight-entry riff repeats every 2 s at any rate.
        const double frequency = riffHz[(i / noteLength) % 8];
        phasor.turn (kTwoPi * frequency / rate);
        const double rise = inNote < attack ? static_cast<double> (inNote) / attack : 1.0;
        const int remaining = noteLength - inNote;
        const double fall = remaining < release ? static_cast<double> (remaining) / release : 1.0;
        // The body resets to 1 at each note start, so the level falls from about 1 toward 0.6
        // within each note, between the linear fade-in and fade-out.
        const double env = rise * fall * (0.6 + 0.4 * body);
        // The hiss is added to the left channel and subtracted from the right, so the two sides
        // differ in noise as well as in their harmonic mix.
        const double hiss = 0.02 * noise.next();
        left[i] = static_cast<float> (0.33 * env * (phasor.s + 0.35 * phasor.sin2() + 0.15 * phasor.sin3()) + hiss);
        right[i] = static_cast<float> (0.33 * env * (phasor.s + 0.30 * phasor.sin2() + 0.20 * phasor.sin3()) - hiss);
    }
}

void renderKicks (double rate, int n, float* out)
{
    const int beat = static_cast<int> (rate * 0.5);
    const double sweepDecay = decayPerSample (0.03, rate);
    const double bodyDecay = decayPerSample (0.12, rate);
    const double clickDecay = decayPerSample (0.002, rate);
    Phasor phasor;
    double sweep = 1.0, body = 1.0, click = 0.3;
    for (int i = 0; i < n; ++i)
    {
        if (i % beat == 0)
        {
            // Each kick restarts at phase 0 with full sweep and body, so every beat is the same
            // waveform.
            phasor = {};
            sweep = body = 1.0;
            click = 0.3;
        }
        // The pitch starts near 160 Hz and falls toward 48 Hz as the sweep decays.
        phasor.turn (kTwoPi * (48.0 + 112.0 * sweep) / rate);
        sweep *= sweepDecay;
        body *= bodyDecay;
        click *= clickDecay;
        // body ≤ 1 and click ≤ 0.3, so the sum stays within 1.3 and the output within 0.9.
        out[i] = static_cast<float> (0.9 * (body * phasor.s + click * phasor.sin3()) / 1.3);
    }
}
} // namespace

DemoAudio makeFixedAudio (double sampleRate, int numSamples)
{
    DemoAudio audio;
    const auto size = static_cast<size_t> (numSamples);
    audio.left.resize (size);
    audio.right.resize (size);
    audio.kick.resize (size);
    renderBass (sampleRate, numSamples, audio.left.data(), audio.right.data());
    renderKicks (sampleRate, numSamples, audio.kick.data());
    return audio;
}

std::vector<float> makeKicksWithSubTails (double sampleRate, int numKicks, double spacingSeconds, double tailSeconds)
{
    const int spacing = static_cast<int> (sampleRate * spacingSeconds);
    const int tail = static_cast<int> (sampleRate * tailSeconds);
    // The tail fades out linearly over its last 20 ms. The + 1 keeps the fade length non-zero.
    const int fade = static_cast<int> (sampleRate * 0.02) + 1;
    std::vector<float> out (static_cast<size_t> (spacing * numKicks), 0.0f);
    const double sweepDecay = decayPerSample (0.012, sampleRate);
    const double tailDecay = decayPerSample (tailSeconds, sampleRate);
    for (int k = 0; k < numKicks; ++k)
    {
        Phasor phasor;
        double sweep = 1.0, level = 0.8;
        // Each kick writes at most `spacing` samples. A tail longer than the spacing is cut at the
        // next kick, before its fade.
        for (int i = 0; i < tail && i < spacing; ++i)
        {
            // The pitch falls from 150 Hz toward 45 Hz within about 12 ms.
            phasor.turn (kTwoPi * (45.0 + 105.0 * sweep) / sampleRate);
            sweep *= sweepDecay;
            level *= tailDecay;
            // The fade reaches 1 / fade on the tail's last sample, not exactly zero.
            const double end = tail - i < fade ? static_cast<double> (tail - i) / fade : 1.0;
            out[static_cast<size_t> (k * spacing + i)] = static_cast<float> (level * end * phasor.s);
        }
    }
    return out;
}
} // namespace velmora::test
