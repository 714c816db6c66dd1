#pragma once

#include "engine/AnalysisFrame.h"
#include "engine/Crossover.h"
#include "engine/DelayLines.h"
#include "engine/EngineConstants.h"
#include "engine/EngineTuning.h"
#include "engine/FollowDetector.h"
#include "engine/FrequencyTracker.h"
#include "engine/HitDetector.h"
#include "engine/PhaseAlign.h"
#include "engine/Springs.h"

#include <cstdint>

namespace velmora
{
// The whole signal path of one plug-in instance: bends the timing of one
// frequency band in response to a kick (or aligns its phase to the kick).
// Results are reproducible to the bit, so expressions keep the order and
// precision they are written in. Each stage lives in a file of its own; the
// per-sample order is in engine/SampleParts.h (detect, then move) and the
// way a block is cut into segments in engine/SampleLoop.h.
class GravityEngine
{
public:
    // The engine's own parameter block, rebuilt by the processor per block.
    // Defaults are the engine's, not the host's.
    struct Parameters
    {
        float mass = 0.55f;
        float pull = 0.5f;
        float orbit = 280.0f;     // ms
        float horizon = 1800.0f;  // Hz
        float mix = 1.0f;
        float polarity = -1.0f;   // +1 lengthens the delay, -1 shortens it
        float elasticity = 0.3f;
        float gravityWidth = 0.0f;
        int32_t horizonMode = 0;  // HorizonMode: 0 Low, 1 High, 2 Band
        int32_t horizonSlope = 0; // HorizonSlope: 0 = 12 dB/oct, 1 = 24 dB/oct
        int32_t detectMode = 0;   // DetectMode: 0 Hit, 1 Follow
        int32_t freqSource = 1;   // FreqSource: 0 Manual, 1 Auto-Track
        float triggerFreq = 55.0f;
        float triggerWidth = 1.0f;
        float followThresh = -50.0f; // dB
        float followRange = 40.0f;   // dB
        int32_t followRise = 1;
        float followRelease = 40.0f; // ms
        int32_t horizonSource = 0;   // HorizonSource: 0 horizon parameter, 1 tracked frequency
        float trackThresh = -60.0f;  // dB
        float trackSpeed = 16.0f;    // octaves per second
        float trackHold = 50.0f;     // ms
        int32_t alignMode = 0;       // AlignMode: 0 Off, 1 Quadrature, 2 Constructive, 3 Custom
        float alignPhase = 90.0f;    // degrees
        int32_t alignGuard = 1;
        int32_t alignAttack = 1;     // AlignAttack: 0 Smooth, 1 Balanced, 2 Punchy
    };

    using Tuning = EngineTuning;
    static constexpr Tuning kTuning = velmora::kTuning;
    static constexpr int kMaxFrames = kMaxAnalysisFrames;

    GravityEngine() = default;
    GravityEngine (const GravityEngine&) = delete;
    GravityEngine& operator= (const GravityEngine&) = delete;
    GravityEngine (GravityEngine&&) = delete;
    GravityEngine& operator= (GravityEngine&&) = delete;

    // Sizes and clears everything for the rate; allocates the delay lines.
    void prepare (double sampleRate, int mainInputChannels);
    // Once per block before process(); clamps the block into the target.
    void setParameters (const Parameters& newParameters) noexcept;
    // Processes the main channels in place and fills the analysis frames.
    void process (float* const* main, int numMain,
                  const float* const* sidechain, int numSidechain,
                  int numSamples) noexcept;

    int getLatencySamples() const noexcept { return lines.latency(); }
    float getTrackedFreq() const noexcept { return follow.triggerFrequency(); }
    int getNumFrames() const noexcept { return numFrames; }
    const AnalysisFrame* getFrames() const noexcept { return frames; }

private:
    friend struct GravityEngineProbe;
    template <typename Mode> friend class SampleLoop;
    template <typename Mode> friend struct SampleParts;
    template <typename Mode> friend struct SampleState;

    // The values that glide toward the target sample by sample.
    struct Smoothed
    {
        float mass, pull, mix, horizon, polarity;
    };

    double sampleRate = 44100.0;
    int32_t numChannels = 2;
    DelayLines lines;

    Parameters target;
    Smoothed current { 0.55f, 0.5f, 1.0f, 1800.0f, -1.0f };
    float glideCoef = 0.0f, horizonGlideCoef = 0.0f;
    // log2 of the manual trigger frequency, worked out once per block.
    float manualTargetLog2 = 0.0f;

    // The sample loops built for AVX-512 where the processor has it.
    static bool wideLoopsAvailable() noexcept;
    bool wideLoops = wideLoopsAvailable();

    Crossover crossover;
    int32_t crossoverCountdown = 0;
    HitDetector hit;
    FollowDetector follow;
    FrequencyTracker tracker;
    bool bankFlushedWhileIdle = false;
    PhaseAlign align;
    Springs springs;
    // The detector value of the latest sample, 0..1: drives the spring.
    float detectorValue = 0.0f;

    AnalysisFrame frames[kMaxFrames];
    int32_t numFrames = 0;
    int32_t frameCounter = 0;
};
} // namespace velmora
