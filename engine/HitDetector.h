#pragma once

// Per-sample Hit detector; included by Process.cpp only so it folds into the
// sample loop. Coefficients and reset live in HitDetector.cpp.

#include "engine/GravityEngine.h"
#include "engine/OnePole.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
inline float GravityEngine::processHitDetector (float x) noexcept
{
    // Three fixed bands: below 120 Hz, 120..1200 Hz, above 1200 Hz.
    hitLp120State1 += (x - hitLp120State1) * hitLowCoef;
    hitLp120State2 += (hitLp120State1 - hitLp120State2) * hitLowCoef;
    const float lowBand = hitLp120State2;
    hitLp1200State1 += (x - hitLp1200State1) * hitMidCoef;
    hitLp1200State2 += (hitLp1200State1 - hitLp1200State2) * hitMidCoef;
    const float belowMid = hitLp1200State2;

    const float low = std::fabs (lowBand);
    const float mid = std::fabs (belowMid - lowBand);
    const float high = std::fabs (x - belowMid);
    onepole::follow (hitLowEnv, low, hitEnvRiseCoef, hitEnvFallCoef);
    onepole::follow (hitMidEnv, mid, hitEnvRiseCoef, hitEnvFallCoef);
    onepole::follow (hitHighEnv, high, hitEnvRiseCoef, hitEnvFallCoef);

    // A kick is mostly low end; snares and hats score low here.
    const float total = hitHighEnv + (hitMidEnv + hitLowEnv);
    const float rawShare = total > 1e-6f ? 1.0f - (hitHighEnv + 0.5f * hitMidEnv) / (total + 1e-9f) : 0.0f;
    hitLowShare += (rawShare - hitLowShare) * hitShareCoef;

    hitFast += (low - hitFast) * hitFastCoef;
    hitSlow += (low - hitSlow) * hitSlowCoef;
    onepole::follow (hitPeak, hitFast, hitPeakRiseCoef, hitPeakFallCoef);

    // The onset is measured against the recent peak so that loud and quiet
    // kicks latch alike.
    const float onset = std::max (hitFast - hitSlow, 0.0f) / (hitPeak + tuning.onsetFloor) - tuning.onsetOffset;
    const float onsetPositive = std::max (onset, 0.0f);
    const float mass = current.mass;
    const float drive = (1.0f / (1.0f - tuning.onsetOffset)) * onsetPositive
                      * (8.0f * mass * mass + 2.0f) * (0.85f * hitLowShare + 0.15f);
    // Between onsets the drive is zero; tanh of zero is zero, and the libm
    // call is the costliest step of the detector.
    const float strength = drive == 0.0f ? drive : tanhf (drive);

    if (hitArmed)
    {
        hitValue -= hitValue * hitDecayCoef;
        if (strength > tuning.hitThreshold)
        {
            hitHoldLeft = hitHoldSamples;
            hitRearmLeft = hitRearmSamples;
            hitRetriggerLeft = hitRetriggerSamples;
            hitValue = std::max (strength, hitValue);
            hitArmed = false;
            return hitValue;
        }
        // Weak onsets show without being latched.
        return std::max (hitValue, strength);
    }

    if (hitRetriggerLeft > 0)
        --hitRetriggerLeft;

    if (hitHoldLeft > 0)
    {
        --hitHoldLeft;
        hitValue = std::max (strength, hitValue);
        return hitValue;
    }

    hitValue -= hitValue * hitDecayCoef;
    if (strength < tuning.rearmThreshold)
    {
        // May run below zero while the retrigger lock is still on.
        --hitRearmLeft;
        if (hitRearmLeft <= 0 && hitRetriggerLeft <= 0)
            hitArmed = true;
    }
    else
    {
        hitRearmLeft = hitRearmSamples;
    }
    return hitValue;
}
} // namespace velmora
