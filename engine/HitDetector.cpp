#include "engine/GravityEngine.h"
#include "engine/OnePole.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
int32_t atLeastOneSample (double seconds, double rate) noexcept
{
    return std::max<int32_t> (1, static_cast<int32_t> (std::lround (seconds * rate)));
}
} // namespace

void GravityEngine::prepareHitDetector() noexcept
{
    // 2 pi 120 and 2 pi 1200, as the corner-frequency form of the one-pole.
    hitLowCoef = static_cast<float> (1.0 - std::exp (-753.9822578430176 / sampleRate));
    hitMidCoef = static_cast<float> (1.0 - std::exp (-7539.822578430176 / sampleRate));
    hitEnvRiseCoef = onepole::coefficient (0.002, sampleRate);
    hitEnvFallCoef = onepole::coefficient (0.04, sampleRate);
    hitShareCoef = onepole::coefficient (0.006, sampleRate);
    hitPeakRiseCoef = onepole::coefficient (0.0005, sampleRate);
    hitPeakFallCoef = onepole::coefficient (1.2, sampleRate);
    hitHoldSamples = atLeastOneSample (0.02, sampleRate);
    hitRearmSamples = atLeastOneSample (0.008, sampleRate);
    hitRetriggerSamples = atLeastOneSample (0.06, sampleRate);
}

void GravityEngine::resetHitDetector() noexcept
{
    hitLp120State1 = hitLp120State2 = 0.0f;
    hitLp1200State1 = hitLp1200State2 = 0.0f;
    hitFast = hitSlow = 0.0f;
    hitLowEnv = hitMidEnv = hitHighEnv = 0.0f;
    hitLowShare = 0.0f;
    hitPeak = 0.0f;
    hitArmed = true;
    hitHoldLeft = hitRearmLeft = hitRetriggerLeft = 0;
    hitValue = 0.0f;
}
} // namespace velmora
