#include "engine/SampleLoop.h"

#include <cstring>

namespace velmora
{
namespace
{
// Bits, not values: -0 and +0 can step to different results.
bool sameBits (const SpringState& a, const SpringState& b) noexcept
{
    return std::memcmp (&a.positionMs, &b.positionMs, sizeof (float)) == 0
        && std::memcmp (&a.velocity, &b.velocity, sizeof (float)) == 0;
}

template <int32_t Detect, bool AutoTrack, bool Aligning>
void runLoop (GravityEngine& engine, const BlockSetup& block, int channels) noexcept
{
    if (channels == 2)
        SampleLoop<LoopMode<Detect, AutoTrack, Aligning, 2>>::run (engine, block);
    else
        SampleLoop<LoopMode<Detect, AutoTrack, Aligning, 1>>::run (engine, block);
}
} // namespace

void GravityEngine::process (float* const* main, int numMain,
                             const float* const* sidechain, int numSidechain,
                             int numSamples) noexcept
{
    numFrames = 0;
    const int nCh = std::min (static_cast<int> (numChannels), numMain);
    if (nCh < 1 || numSamples < 1 || ! lines.isPrepared())
        return;

    const bool hasSidechain = sidechain != nullptr && numSidechain > 0;
    const bool follow = target.detectMode == DetectMode::follow;
    const bool aligning = target.alignMode != AlignMode::off && follow && hasSidechain;
    const bool autoTrack = target.freqSource == FreqSource::autoTrack;

    BlockSetup b;
    b.main = main;
    b.sidechain = sidechain;
    b.numSidechain = hasSidechain ? numSidechain : 0;
    b.numSamples = numSamples;
    b.target = target;
    b.glideCoef = glideCoef;
    b.horizonGlideCoef = horizonGlideCoef;
    b.horizonModeChanged = crossover.differsFrom (target.horizonMode, target.horizonSlope);
    b.horizonFollowsTrigger = follow && target.horizonSource == HorizonSource::follow;
    b.horizonMultiple = target.horizonSlope == HorizonSlope::slope24dB ? 64.0f : 32.0f;
    b.invHitCount = 1.0f / static_cast<float> (hasSidechain ? numSidechain : nCh);
    b.manualTargetLog2 = manualTargetLog2;
    b.alignSettings = { target.alignMode, target.alignPhase, target.alignGuard != 0, target.followThresh };
    b.motionL = springs.motion (springs.rateL, aligning);
    b.motionR = springs.motion (springs.rateR, aligning);
    b.dt = springs.dt;
    // At Gravity Width 0 both springs get the same rate and target, so once
    // they share a state the right one's step would repeat the left one's.
    // Only the second channel reads the right spring, and the channel count
    // holds until the next prepare(), which resets it.
    b.rightCopiesLeft = std::memcmp (&springs.rateL, &springs.rateR, sizeof (float)) == 0 && sameBits (springs.left, springs.right);
    b.rightSteps = ! b.rightCopiesLeft && numChannels == 2;
    b.lines = lines.view();
    b.latencyF = static_cast<float> (lines.latency());
    b.samplesPerMs = static_cast<float> (sampleRate) * 0.001f;

    if (! follow)
        runLoop<DetectMode::hit, false, false> (*this, b, nCh);
    else if (autoTrack)
    {
        bankFlushedWhileIdle = false;
        if (aligning)
            runLoop<DetectMode::follow, true, true> (*this, b, nCh);
        else
            runLoop<DetectMode::follow, true, false> (*this, b, nCh);
    }
    else if (aligning)
        runLoop<DetectMode::follow, false, true> (*this, b, nCh);
    else
        runLoop<DetectMode::follow, false, false> (*this, b, nCh);

    current.polarity = target.polarity;
    // The envelopes must be up to date when the call returns.
    tracker.bank.run();
}
} // namespace velmora
