#include "engine/HitDetector.h"

namespace velmora
{
namespace
{
int32_t atLeastOneSample (double seconds, double rate) noexcept
{
    return std::max<int32_t> (1, static_cast<int32_t> (std::lround (seconds * rate)));
}
} // namespace

void HitDetector::prepare (double sampleRate) noexcept
{
    // 2 pi 120 and 2 pi 1200, as the corner-frequency form of the one-pole.
    lowCoef = static_cast<float> (1.0 - maths::exp (-753.9822578430176 / sampleRate));
    midCoef = static_cast<float> (1.0 - maths::exp (-7539.822578430176 / sampleRate));
    envRiseCoef = onepole::coefficient (0.002, sampleRate);
    envFallCoef = onepole::coefficient (0.04, sampleRate);
    shareCoef = onepole::coefficient (0.006, sampleRate);
    peakRiseCoef = onepole::coefficient (0.0005, sampleRate);
    peakFallCoef = onepole::coefficient (1.2, sampleRate);
    holdSamples = atLeastOneSample (0.02, sampleRate);
    rearmSamples = atLeastOneSample (0.008, sampleRate);
    retriggerSamples = atLeastOneSample (0.06, sampleRate);
    fastCoef = onepole::coefficientMs (kTuning.fastOnsetMs, sampleRate);
    slowCoef = onepole::coefficientMs (kTuning.slowOnsetMs, sampleRate);
    decayCoef = onepole::coefficientMs (kTuning.hitDecayMs, sampleRate);
    reset();
}

void HitDetector::reset() noexcept
{
    lp120State1 = lp120State2 = 0.0f;
    lp1200State1 = lp1200State2 = 0.0f;
    fast = slow = 0.0f;
    lowEnv = midEnv = highEnv = 0.0f;
    lowShare = 0.0f;
    peak = 0.0f;
    armed = true;
    holdLeft = rearmLeft = retriggerLeft = 0;
    value = 0.0f;
}
} // namespace velmora
