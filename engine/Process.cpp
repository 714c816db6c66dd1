#include "engine/Crossover.h"
#include "engine/DelayLines.h"
#include "engine/FollowDetector.h"
#include "engine/FrequencyTracker.h"
#include "engine/GravityEngine.h"
#include "engine/HitDetector.h"
#include "engine/PhaseAlign.h"
#include "engine/Springs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace velmora
{
namespace
{
constexpr float kDenormalFloor = 1e-18f;
constexpr int kFrameInterval = 256;

// Tiny, huge, infinite and NaN samples enter the engine as silence, so no
// bad input value can reach a filter state or the output.
inline float cleanSample (float x) noexcept
{
    // Written as the range that passes: NaN fails both comparisons.
    const float magnitude = std::fabs (x);
    return (magnitude >= kDenormalFloor && magnitude < 1e9f) ? x : 0.0f;
}

// Signed sample of largest magnitude; of equal magnitudes the lower channel
// wins and an all-zero frame gives 0.
inline float loudest (const float* samples, int numChannels) noexcept
{
    float result = 0.0f;
    for (int ch = 0; ch < numChannels; ++ch)
        if (std::fabs (samples[ch]) > std::fabs (result))
            result = samples[ch];
    return result;
}

inline float loudestSidechainSample (const float* const* sidechain, int numSidechain, int i) noexcept
{
    float result = 0.0f;
    for (int ch = 0; ch < numSidechain; ++ch)
    {
        const float x = cleanSample (sidechain[ch][i]);
        if (std::fabs (x) > std::fabs (result))
            result = x;
    }
    return result;
}

inline void flush (float& x) noexcept
{
    // Always stored, so the loops over the band bank vectorise.
    x = std::fabs (x) < kDenormalFloor ? 0.0f : x;
}

inline uint32_t bitsOf (float x) noexcept
{
    uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

// Bits, not values: -0 and +0 can step to different results.
inline bool sameBits (const GravityEngine::SpringState& a, const GravityEngine::SpringState& b) noexcept
{
    return bitsOf (a.positionMs) == bitsOf (b.positionMs) && bitsOf (a.velocity) == bitsOf (b.velocity);
}
} // namespace

void GravityEngine::process (float* const* main, int numMain,
                             const float* const* sidechain, int numSidechain,
                             int numSamples) noexcept
{
    numFrames = 0;
    const int nCh = std::min (static_cast<int> (numChannels), numMain);
    if (nCh < 1 || numSamples < 1 || delayMask == 0)
        return;

    const bool hasSidechain = sidechain != nullptr && numSidechain > 0;
    const int hitCount = hasSidechain ? numSidechain : nCh;
    const float invHitCount = 1.0f / static_cast<float> (hitCount);
    const float latencyF = static_cast<float> (latencySamples);
    const float samplesPerMs = static_cast<float> (sampleRate) * 0.001f;
    const bool alignActive = target.alignMode != 0 && target.detectMode == 1 && hasSidechain;
    const bool follow = target.detectMode == 1;
    const bool horizonFollowsTrigger = follow && target.horizonSource == 1;
    const float horizonMultiple = target.horizonSlope == 1 ? 64.0f : 32.0f;
    // Only the second channel reads the right spring, and the channel count
    // holds until the next prepare(), which resets the spring.
    const bool rightSpringHeard = numChannels == 2;
    const bool sameSpringRates = bitsOf (springRateR) == bitsOf (springRateL);

    float cleaned[2] = { 0.0f, 0.0f };
    PendingWarp pending;

    for (int i = 0; i < numSamples; ++i)
    {
        current.mass += (target.mass - current.mass) * paramSmoothCoef;
        current.pull += (target.pull - current.pull) * paramSmoothCoef;
        current.mix += (target.mix - current.mix) * paramSmoothCoef;

        float horizonTarget = target.horizon;
        if (horizonFollowsTrigger)
            horizonTarget = alignActive ? std::min (20000.0f, horizonMultiple * trackedFreq) : trackedFreq;
        current.horizon += (horizonTarget - current.horizon) * horizonSmoothCoef;

        current.polarity = target.polarity;

        // Coefficients follow the smoothed horizon in 16-sample steps; a mode
        // or slope change acts on the very sample, without touching states.
        // The deferred samples must see the crossover and channel states
        // of before the update, as they would have without deferral.
        const bool modeChanged = target.horizonMode != activeHorizonMode || target.horizonSlope != activeHorizonSlope;
        if (modeChanged || crossoverCountdown <= 0 || pending.count == kWarpBatch)
            runPendingWarp (main, nCh, pending);

        if (modeChanged)
        {
            activeHorizonMode = target.horizonMode;
            activeHorizonSlope = target.horizonSlope;
            updateCrossover (current.horizon);
            flushDenormals();
            crossoverCountdown = 15;
        }
        else if (crossoverCountdown-- <= 0)
        {
            updateCrossover (current.horizon);
            flushDenormals();
            crossoverCountdown = 15;
        }

        for (int ch = 0; ch < nCh; ++ch)
            cleaned[ch] = cleanSample (main[ch][i]);

        if (follow)
        {
            const float loudestMain = loudest (cleaned, nCh);
            const float trigger = hasSidechain ? loudestSidechainSample (sidechain, numSidechain, i) : loudestMain;
            processFollowDetector (trigger);
            if (alignActive)
                demodulatePhaseAlign (trigger, loudestMain);
        }
        else
        {
            float sum = 0.0f;
            if (hasSidechain)
                for (int ch = 0; ch < numSidechain; ++ch)
                    sum += cleanSample (sidechain[ch][i]);
            else
                for (int ch = 0; ch < nCh; ++ch)
                    sum += cleaned[ch];
            detectorValue = processHitDetector (sum * invHitCount);
        }
        if (! alignActive && alignRunning)
            leavePhaseAlign();

        // At Gravity Width 0 both springs get the same rate and target, so
        // once they share a state the right one's step would repeat the left
        // one's to the bit (and its tanh call with it): it takes a copy.
        const float vmax = (current.pull * 0.4f + 0.1f) * 1000.0f;
        const bool rightCopiesLeft = sameSpringRates && sameBits (springR, springL);
        if (alignActive)
        {
            const float springTarget = current.pull * alignTargetMs * alignGate;
            const bool gateOn = alignGate > 0.05f;
            const SpringState left = stepAlignSpring (springL, springTarget, springRateL, vmax, gateOn);
            if (rightCopiesLeft)
                springR = left;
            else if (rightSpringHeard)
                stepAlignSpring (springR, springTarget, springRateR, vmax, gateOn);
        }
        else
        {
            const float springTarget = current.pull * 15.0f * current.polarity * detectorValue;
            const SpringState left = stepSpring (springL, springTarget, springRateL, vmax);
            if (rightCopiesLeft)
                springR = left;
            else if (rightSpringHeard)
                stepSpring (springR, springTarget, springRateR, vmax);
        }
        const SpringState frameSpring = springL;

        if (pending.count == 0)
            pending.start = i;
        const int k = pending.count++;
        pending.mix[k] = current.mix;
        for (int ch = 0; ch < nCh; ++ch)
        {
            const SpringState& spring = ch == 0 ? springL : springR;
            pending.input[ch][k] = cleaned[ch];
            pending.readDelay[ch][k] = spring.positionMs * samplesPerMs + latencyF;
        }

        if (++frameCounter == kFrameInterval)
        {
            frameCounter = 0;
            if (numFrames < kMaxFrames)
            {
                AnalysisFrame& frame = frames[numFrames++];
                frame.detector = detectorValue;
                frame.offsetMs = frameSpring.positionMs;
                frame.playbackRate = 1.0f - frameSpring.velocity * 0.001f;
                frame.level = follow ? std::min (1.5f * followFastEnv, 1.0f) : hitFast;
                frame.frequencyHz = trackedFreq;
                frame.sumChangeDb = alignActive ? alignSumChangeDb : 0.0f;
            }
        }
    }
    runPendingWarp (main, nCh, pending);
    runBandBank();
}

void GravityEngine::flushDenormals() noexcept
{
    // The queued bank samples come first, so the flush lands where it would
    // without the queue.
    runBandBank();

    for (auto& channel : channels)
    {
        flush (channel.stage1.ic1eq);
        flush (channel.stage1.ic2eq);
        flush (channel.stage2.ic1eq);
        flush (channel.stage2.ic2eq);
    }

    for (float* x : { &hitLp120State1, &hitLp120State2, &hitLp1200State1, &hitLp1200State2,
                      &hitFast, &hitSlow, &hitLowEnv, &hitMidEnv, &hitHighEnv, &hitLowShare,
                      &hitPeak, &hitValue })
        flush (*x);

    flush (springL.positionMs);
    flush (springL.velocity);
    flush (springR.positionMs);
    flush (springR.velocity);
    springs::settle (springL);
    springs::settle (springR);

    for (float* x : { &followFastEnv, &followSlowEnv, &followOut, &followRaw,
                      &triggerStage1.ic1eq, &triggerStage1.ic2eq,
                      &triggerStage2.ic1eq, &triggerStage2.ic2eq })
        flush (*x);

    for (int b = 0; b < numBands; ++b)
    {
        flush (bandStates.ic1eq[b]);
        flush (bandStates.ic2eq[b]);
        flush (bandEnv[b]);
    }

    flush (current.mass);
    flush (current.pull);
    flush (current.mix);

    for (float* x : { &alignScI1, &alignScQ1, &alignScI2, &alignScQ2,
                      &alignMainI1, &alignMainQ1, &alignMainI2, &alignMainQ2,
                      &alignGate, &alignTargetMs, &alignSumChangeDb })
        flush (*x);
}
} // namespace velmora
