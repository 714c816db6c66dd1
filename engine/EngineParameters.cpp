#include "engine/GravityEngine.h"
#include "engine/OnePole.h"

#include <cmath>

namespace velmora
{
namespace
{
// NaN takes the default; infinities end up on the bounds like any other
// out-of-range value.
float sanitise (float value, float fallback, float lo, float hi) noexcept
{
    if (std::isnan (value))
        value = fallback;
    if (value < lo)
        return lo;
    if (value > hi)
        return hi;
    return value;
}

int32_t sanitise (int32_t value, int32_t maximum) noexcept
{
    return value < 0 ? 0 : (value > maximum ? maximum : value);
}

constexpr float kTwoPi = 6.2831855f;
} // namespace

void GravityEngine::setParameters (const Parameters& newParameters) noexcept
{
    const Parameters d;
    Parameters p = newParameters;

    p.mass = sanitise (p.mass, d.mass, 0.0f, 1.0f);
    p.pull = sanitise (p.pull, d.pull, 0.0f, 1.0f);
    p.orbit = sanitise (p.orbit, d.orbit, 10.0f, 3000.0f);
    p.horizon = sanitise (p.horizon, d.horizon, 20.0f, 20000.0f);
    p.mix = sanitise (p.mix, d.mix, 0.0f, 1.0f);
    // The sign bit alone would call -0.0 Infall; the comparison keeps it Outfall
    // and sends NaN to Infall.
    p.polarity = p.polarity >= 0.0f ? 1.0f : -1.0f;
    p.elasticity = sanitise (p.elasticity, d.elasticity, 0.12f, 0.9f);
    p.gravityWidth = sanitise (p.gravityWidth, d.gravityWidth, 0.0f, 1.0f);
    p.horizonMode = sanitise (p.horizonMode, 2);
    p.horizonSlope = sanitise (p.horizonSlope, 1);
    p.detectMode = sanitise (p.detectMode, 1);
    p.freqSource = sanitise (p.freqSource, 1);
    p.triggerFreq = sanitise (p.triggerFreq, d.triggerFreq, 20.0f, 20000.0f);
    p.triggerWidth = sanitise (p.triggerWidth, d.triggerWidth, 0.5f, 4.0f);
    p.followThresh = sanitise (p.followThresh, d.followThresh, -90.0f, 0.0f);
    p.followRange = sanitise (p.followRange, d.followRange, 6.0f, 90.0f);
    p.followRise = sanitise (p.followRise, 1);
    p.followRelease = sanitise (p.followRelease, d.followRelease, 5.0f, 500.0f);
    p.horizonSource = sanitise (p.horizonSource, 1);
    p.trackThresh = sanitise (p.trackThresh, d.trackThresh, -90.0f, 0.0f);
    p.trackSpeed = sanitise (p.trackSpeed, d.trackSpeed, 0.1f, 100.0f);
    p.trackHold = sanitise (p.trackHold, d.trackHold, 0.0f, 1000.0f);
    p.alignMode = sanitise (p.alignMode, 3);
    p.alignPhase = sanitise (p.alignPhase, d.alignPhase, -180.0f, 180.0f);
    p.alignGuard = sanitise (p.alignGuard, 1);
    p.alignAttack = sanitise (p.alignAttack, 2);
    target = p;

    followReleaseCoef = onepole::coefficientMs (target.followRelease, sampleRate);
    trackHoldSamples = static_cast<int32_t> (std::lround (target.trackHold * 0.001 * sampleRate));
    trackThreshold = powf (10.0f, target.trackThresh / 20.0f) * 0.64f;
    returnDamping = target.elasticity;
    springRateL = 4.0f / (target.orbit * tuning.orbitScale * 0.001f);
    springRateR = springRateL / (target.gravityWidth * 0.08f + 1.0f);
    static constexpr float alignAttackHz[] = { 40.0f, 70.0f, 110.0f };
    alignAttackRate = alignAttackHz[target.alignAttack] * kTwoPi;
}

void GravityEngine::updateTuningCoefficients() noexcept
{
    hitFastCoef = onepole::coefficientMs (tuning.fastOnsetMs, sampleRate);
    hitSlowCoef = onepole::coefficientMs (tuning.slowOnsetMs, sampleRate);
    hitDecayCoef = onepole::coefficientMs (tuning.hitDecayMs, sampleRate);
    minAttackRate = tuning.minAttackHz * kTwoPi;
    springRateL = 4.0f / (target.orbit * tuning.orbitScale * 0.001f);
    springRateR = springRateL / (target.gravityWidth * 0.08f + 1.0f);
}
} // namespace velmora
