#pragma once

#include "engine/Denormals.h"
#include "engine/EngineTuning.h"
#include "engine/Maths.h"
#include "engine/OnePole.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmora
{
// Turns the trigger (normally a kick) into a value that jumps at each hit,
// is held briefly and then decays: three fixed bands, the low band's onset
// measured against its own recent peak and weighted by the low-frequency
// share and Mass, squashed by tanh, and latched by a small state machine
// (armed, hold, re-arm, retrigger lock) so that one hit gives one pulse.
class HitDetector
{
public:
    // Coefficients and counts for the rate; then reset().
    void prepare (double sampleRate) noexcept;
    void reset() noexcept;
    VELMORA_INLINE void flush() noexcept
    {
        flushTiny (lp120State1, lp120State2, lp1200State1, lp1200State2, fast, slow,
                   lowEnv, midEnv, highEnv, lowShare, peak, value);
    }

    bool isArmed() const noexcept { return armed; }
    // The fast follower of the low band: the analysis frames' level.
    float level() const noexcept { return fast; }

    // One sample; returns the detector value, 0 to just below 1.
    float step (float x, float mass) noexcept
    {
        // Three fixed bands: below 120 Hz, 120..1200 Hz, above 1200 Hz.
        lp120State1 += (x - lp120State1) * lowCoef;
        lp120State2 += (lp120State1 - lp120State2) * lowCoef;
        const float lowBand = lp120State2;
        lp1200State1 += (x - lp1200State1) * midCoef;
        lp1200State2 += (lp1200State1 - lp1200State2) * midCoef;
        const float belowMid = lp1200State2;

        const float low = std::fabs (lowBand);
        const float mid = std::fabs (belowMid - lowBand);
        const float high = std::fabs (x - belowMid);
        onepole::follow (lowEnv, low, envRiseCoef, envFallCoef);
        onepole::follow (midEnv, mid, envRiseCoef, envFallCoef);
        onepole::follow (highEnv, high, envRiseCoef, envFallCoef);

        // A kick is mostly low end; snares and hats score low here.
        const float total = highEnv + (midEnv + lowEnv);
        const float rawShare = total > 1e-6f ? 1.0f - (highEnv + 0.5f * midEnv) / (total + 1e-9f) : 0.0f;
        lowShare += (rawShare - lowShare) * shareCoef;

        fast += (low - fast) * fastCoef;
        slow += (low - slow) * slowCoef;
        onepole::follow (peak, fast, peakRiseCoef, peakFallCoef);

        // The onset is measured against the recent peak so that loud and
        // quiet kicks latch alike.
        const float onset = std::max (fast - slow, 0.0f) / (peak + kTuning.onsetFloor) - kTuning.onsetOffset;
        const float onsetPositive = std::max (onset, 0.0f);
        const float drive = (1.0f / (1.0f - kTuning.onsetOffset)) * onsetPositive
                          * (8.0f * mass * mass + 2.0f) * (0.85f * lowShare + 0.15f);
        const float strength = maths::tanh (drive);

        if (armed)
        {
            value -= value * decayCoef;
            if (strength > kTuning.hitThreshold)
            {
                holdLeft = holdSamples;
                rearmLeft = rearmSamples;
                retriggerLeft = retriggerSamples;
                value = std::max (strength, value);
                armed = false;
                return value;
            }
            // Weak onsets show without being latched.
            return std::max (value, strength);
        }

        if (retriggerLeft > 0)
            --retriggerLeft;

        if (holdLeft > 0)
        {
            --holdLeft;
            value = std::max (strength, value);
            return value;
        }

        value -= value * decayCoef;
        if (strength < kTuning.rearmThreshold)
        {
            // May run below zero while the retrigger lock is still on.
            --rearmLeft;
            if (rearmLeft <= 0 && retriggerLeft <= 0)
                armed = true;
        }
        else
        {
            rearmLeft = rearmSamples;
        }
        return value;
    }

    int32_t holdLength() const noexcept { return holdSamples; }
    int32_t rearmLength() const noexcept { return rearmSamples; }
    int32_t retriggerLength() const noexcept { return retriggerSamples; }

private:
    float lp120State1 = 0.0f, lp120State2 = 0.0f;
    float lp1200State1 = 0.0f, lp1200State2 = 0.0f;
    float fast = 0.0f, slow = 0.0f;
    float lowEnv = 0.0f, midEnv = 0.0f, highEnv = 0.0f;
    float lowShare = 0.0f;
    float peak = 0.0f;
    bool armed = true;
    int32_t holdLeft = 0, rearmLeft = 0, retriggerLeft = 0;
    float value = 0.0f;

    float lowCoef = 0.0f, midCoef = 0.0f;
    float fastCoef = 0.0f, slowCoef = 0.0f;
    float envRiseCoef = 0.0f, envFallCoef = 0.0f;
    float shareCoef = 0.0f;
    float peakRiseCoef = 0.0f, peakFallCoef = 0.0f;
    float decayCoef = 0.0f;
    int32_t holdSamples = 0, rearmSamples = 0, retriggerSamples = 0;
};
} // namespace velmora
