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
} // namespace velmora::demo
