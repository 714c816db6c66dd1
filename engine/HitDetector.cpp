/*
 * Sets the hit detector's coefficients and sample counts for a rate and clears its state; prepare
 * ends in reset, so a prepared detector starts armed with no decaying value.
 */
#include "engine/HitDetector.h"

namespace velmora
{
namespace
{
int32_t atLeastOneSample (double seconds, double rate) noexcept
{
    // Rounds to the nearest sample but never below one, so each counter runs for at least a
    // sample: 0.008 s at 44100 Hz gives 353.
    return std::max<int32_t> (1, static_cast<int32_t> (std::lround (seconds * rate)));
}
} // namespace

void HitDetector::prepare (double sampleRate) noexcept
{
    // 2 pi 120 and 2 pi 1200, as the corner-frequency form of the one-pole.
    const float lowCoef = static_cast<float> (1.0 - maths::exp (-753.9822578430176 / sampleRate));
    const float midCoef = static_cast<float> (1.0 - maths::exp (-7539.822578430176 / sampleRate));
    lowPassCoefs = _mm_setr_ps (lowCoef, midCoef, 0.0f, 0.0f);
    envRise = lanes::broadcast (onepole::coefficient (0.002, sampleRate));
    envFall = lanes::broadcast (onepole::coefficient (0.04, sampleRate));
    shareCoef = onepole::coefficient (0.006, sampleRate);
    peakRiseCoef = onepole::coefficient (0.0005, sampleRate);
    peakFallCoef = onepole::coefficient (1.2, sampleRate);
    holdSamples = atLeastOneSample (0.02, sampleRate);
    rearmSamples = atLeastOneSample (0.008, sampleRate);
    // At 44100 Hz the hold, re-arm and retrigger counts are 882, 353 and 2646 samples.
    retriggerSamples = atLeastOneSample (0.06, sampleRate);
    fastSlowCoefs = _mm_setr_ps (onepole::coefficientMs (kTuning.fastOnsetMs, sampleRate),
                                 onepole::coefficientMs (kTuning.slowOnsetMs, sampleRate), 0.0f, 0.0f);
    decayCoef = onepole::coefficientMs (kTuning.hitDecayMs, sampleRate);
    reset();
}

void HitDetector::reset() noexcept
{
    lowPass1 = lowPass2 = envelopes = fastSlow = _mm_setzero_ps();
    lowShare = 0.0f;
    peak = 0.0f;
    armed = true;
    holdLeft = rearmLeft = retriggerLeft = 0;
    value = 0.0f;
}
} // namespace velmora
