/*
 * Works out the follow detector's rate-dependent coefficients and returns it to a start state;
 * reset tunes the band-pass with the sample rate prepareCoefficients stored, so
 * prepareCoefficients comes first.
 */
#include "engine/FollowDetector.h"

#include <limits>

namespace velmora
{
void FollowDetector::prepareCoefficients (double rate) noexcept
{
    sampleRate = static_cast<float> (rate);
    fastRiseCoef = onepole::coefficient (0.001, rate);
    slowRiseCoef = onepole::coefficient (0.01, rate);
    slowFallCoef = onepole::coefficient (0.15, rate);
    outCoef = onepole::coefficient (0.0015, rate);
    envelopeRise = _mm_setr_ps (fastRiseCoef, slowRiseCoef, 0.0f, 0.0f);
    // Lane 0 falls with whatever release coefficient setReleaseCoefficient last stored;
    // setReleaseCoefficient rebuilds this register itself.
    envelopeFall = _mm_setr_ps (releaseCoef, slowFallCoef, 0.0f, 0.0f);
    // A 5 ms glide, applied once per tick.
    freqSmoothCoef = static_cast<float> (1.0 - maths::exp (-kControlTick / (rate * 0.005)));
}

void FollowDetector::reset (float triggerFreq, float triggerWidth) noexcept
{
    stage1 = stage2 = {};
    envelopes = _mm_setzero_ps();
    out = raw = 0.0f;
    tickCountdown = 0;
    freqLog2Smoothed = maths::log2 (std::clamp (triggerFreq, kLowestFrequencyHz, kHighestFrequencyHz));
    // Not yet limited below 0.45 of the rate: the first tick does that.
    trackedFreq = maths::exp2 (freqLog2Smoothed);
    tickedLog2 = std::numeric_limits<float>::quiet_NaN();
    // trackedFreq is positive, so it never matches -1 and tuneBandPass below always recomputes the
    // coefficients.
    tunedFreq = tunedWidth = -1.0f;
    tuneBandPass (triggerWidth);
}
} // namespace velmora
