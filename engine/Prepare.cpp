#include "engine/GravityEngine.h"
#include "engine/OnePole.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
// The processor already replaces rates of 1000 Hz or less, but the engine
// must stay sane on its own: a rate that is not a finite positive number
// would poison every coefficient, and an absurd one would allocate without
// bound. Positive rates below 1 Hz are lifted to 1 Hz so that 1 / rate and
// the float view of the rate stay finite and non-zero.
double usableSampleRate (double rate) noexcept
{
    if (! std::isfinite (rate) || rate <= 0.0)
        return 44100.0;
    return std::clamp (rate, 1.0, 768000.0);
}

int32_t delayLineLength (double rate) noexcept
{
    const int32_t needed = static_cast<int32_t> (std::ceil (rate * 0.05)) + 8;
    int32_t length = 1;
    while (length < needed)
        length *= 2;
    return length;
}
} // namespace

void GravityEngine::prepare (double rate, int mainInputChannels)
{
    sampleRate = usableSampleRate (rate);
    invSampleRate = static_cast<float> (1.0 / sampleRate);
    numChannels = std::clamp (mainInputChannels, 1, 2);

    const int32_t length = delayLineLength (sampleRate);
    delayMask = length - 1;
    for (auto& channel : channels)
    {
        channel.dryLine.assign (static_cast<size_t> (length), 0.0f);
        channel.bandLine.assign (static_cast<size_t> (length), 0.0f);
    }

    latencySamples = static_cast<int32_t> (std::lround (sampleRate * (18 * 0.001)));

    paramSmoothCoef = onepole::coefficient (0.02, sampleRate);
    horizonSmoothCoef = onepole::coefficient (0.01, sampleRate);
    prepareHitDetector();

    updateTuningCoefficients();

    prepareFollowCoefficients();
    buildBandBank();
    preparePhaseAlignCoefficients();

    current = target;
    setParameters (target);

    for (auto& channel : channels)
    {
        std::fill (channel.dryLine.begin(), channel.dryLine.end(), 0.0f);
        std::fill (channel.bandLine.begin(), channel.bandLine.end(), 0.0f);
        channel.stage1 = {};
        channel.stage2 = {};
    }
    writePos = 0;
    crossoverCountdown = 0;
    resetHitDetector();
    detectorValue = 0.0f;
    springL = {};
    springR = {};
    for (int b = 0; b < kMaxBands; ++b)
    {
        bandStates.ic1eq[b] = 0.0f;
        bandStates.ic2eq[b] = 0.0f;
        bandEnv[b] = 0.0f;
    }
    bankPending = 0;
    trackBand = -1;
    trackCandidate = -1;
    trackCandidateSamples = 0;
    trackStarted = false;
    followTickCountdown = 0;
    triggerStage1 = {};
    triggerStage2 = {};
    followFastEnv = 0.0f;
    followSlowEnv = 0.0f;
    followOut = 0.0f;
    followRaw = 0.0f;

    trackLog2 = log2f (std::clamp (target.triggerFreq, 20.0f, 20000.0f));
    freqLog2Smoothed = trackLog2;
    trackedFreq = exp2f (trackLog2);
    updateTriggerCoefficients (trackedFreq);

    resetPhaseAlign();

    activeHorizonMode = target.horizonMode;
    activeHorizonSlope = target.horizonSlope;

    numFrames = 0;
    frameCounter = 0;

    current = target;
    updateCrossover (current.horizon);
}
} // namespace velmora
