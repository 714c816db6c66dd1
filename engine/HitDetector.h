#pragma once

#include "engine/Denormals.h"
#include "engine/EngineTuning.h"
#include "engine/Lanes.h"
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
        lowPass1 = lanes::flushTiny (lowPass1);
        lowPass2 = lanes::flushTiny (lowPass2);
        envelopes = lanes::flushTiny (envelopes);
        fastSlow = lanes::flushTiny (fastSlow);
        flushTiny (lowShare, peak, value);
    }

    bool isArmed() const noexcept { return armed; }
    // The fast follower of the low band: the analysis frames' level.
    float level() const noexcept { return lanes::lane<0> (fastSlow); }

    // One sample; returns the detector value, 0 to just below 1. The two
    // low-pass chains, the three band envelopes and the fast and slow
    // followers each run side by side in the lanes of a register.
    VELMORA_INLINE float step (float x, float mass) noexcept
    {
        // Three fixed bands: below 120 Hz, 120..1200 Hz, above 1200 Hz.
        const __m128 xx = lanes::broadcast (x);
        lowPass1 = lanes::glide (lowPass1, xx, lowPassCoefs);
        lowPass2 = lanes::glide (lowPass2, lowPass1, lowPassCoefs);
        // [L, M, x] - [0, L, M]: the low band, the middle one and the top.
        const __m128 upTo = _mm_movelh_ps (lowPass2, xx);
        const __m128 below = _mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (upTo), 4));
        const __m128 bands = lanes::absolute (_mm_sub_ps (upTo, below));
        envelopes = lanes::follow (envelopes, bands, envRise, envFall);

        // A kick is mostly low end; snares and hats score low here.
        const float lowEnv = lanes::lane<0> (envelopes), midEnv = lanes::lane<1> (envelopes), highEnv = lanes::lane<2> (envelopes);
        const float total = highEnv + (midEnv + lowEnv);
        const float rawShare = total > 1e-6f ? 1.0f - (highEnv + 0.5f * midEnv) / (total + 1e-9f) : 0.0f;
        lowShare += (rawShare - lowShare) * shareCoef;

        fastSlow = lanes::glide (fastSlow, _mm_shuffle_ps (bands, bands, 0), fastSlowCoefs);
        const float fast = lanes::lane<0> (fastSlow), slow = lanes::lane<1> (fastSlow);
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
    // [below 120 Hz, below 1200 Hz] of the first and second low-pass,
    // [low, middle, high] band envelopes, [fast, slow] onset followers.
    __m128 lowPass1 = _mm_setzero_ps(), lowPass2 = _mm_setzero_ps();
    __m128 envelopes = _mm_setzero_ps();
    __m128 fastSlow = _mm_setzero_ps();
    float lowShare = 0.0f;
    float peak = 0.0f;
    bool armed = true;
    int32_t holdLeft = 0, rearmLeft = 0, retriggerLeft = 0;
    float value = 0.0f;

    __m128 lowPassCoefs = _mm_setzero_ps();
    __m128 fastSlowCoefs = _mm_setzero_ps();
    __m128 envRise = _mm_setzero_ps(), envFall = _mm_setzero_ps();
    float shareCoef = 0.0f;
    float peakRiseCoef = 0.0f, peakFallCoef = 0.0f;
    float decayCoef = 0.0f;
    int32_t holdSamples = 0, rearmSamples = 0, retriggerSamples = 0;
};
} // namespace velmora
