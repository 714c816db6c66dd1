#pragma once

// A short, deterministic bass line and kick pattern for demos, benchmarks and
// tests: 120 BPM, a kick on every beat, a bass note on every eighth.

#include <vector>

namespace velmora::demo
{
constexpr double kTempoBpm = 120.0;

// The demo every tool and test uses: the bass line on the main input's two
// channels and the kick on the sidechain's one, `numSamples` long.
void renderDemo (double sampleRate, int numSamples, float* bassLeft, float* bassRight, float* kick);

struct DemoAudio
{
    std::vector<float> left, right, kick;
};

// renderDemo into vectors of their own.
DemoAudio makeDemoAudio (double sampleRate, int numSamples);

// Fills `left` and `right` with a stereo bass line (slightly different
// harmonics per side, peak around 0.5).
void renderBassLine (double sampleRate, int numSamples, float* left, float* right);

// Fills `out` with a mono kick drum on every beat (peak around 0.9).
void renderKickPattern (double sampleRate, int numSamples, float* out);

// Sample index of the n-th kick onset.
long kickOnsetSample (double sampleRate, int beat);

// The demo one stretch at a time, so a long demo needs no more memory than a
// short one: successive calls give exactly the samples renderDemo gives for
// the whole length.
class DemoStream
{
public:
    explicit DemoStream (double sampleRate);

    // Both voices, `numSamples` further.
    void render (int numSamples, float* bassLeft, float* bassRight, float* kick);

    // One voice at a time; each keeps its own place.
    void renderBass (int numSamples, float* left, float* right);
    void renderKick (int numSamples, float* out);

private:
    double sampleRate;
    long bassPosition = 0, kickPosition = 0;
    double bassPhase = 0.0, kickPhase = 0.0;
};
} // namespace velmora::demo
