#pragma once

#include "engine/Denormals.h"
#include "engine/EngineConstants.h"
#include "engine/Lanes.h"
#include "engine/OnePole.h"
#include "engine/Svf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace velmora
{
// Turns the level of one narrow band of the trigger into a detector value:
// a two-stage band-pass on the trigger frequency, a fast and a slow envelope
// of its magnitude, and every control tick the trigger frequency's glide and
// the mapping of the fast level between threshold and range (optionally
// only while it rises); the result is smoothed per sample.
class FollowDetector
{
public:
    void prepareCoefficients (double sampleRate) noexcept;
    // State, and the trigger frequency from `triggerFreq` (Hz).
    void reset (float triggerFreq, float triggerWidth) noexcept;

    // The band-pass and the envelopes of one trigger sample.
    VELMORA_INLINE void listen (float x) noexcept
    {
        const float k = coefs.k;
        const float b = k * svf::step (stage1, coefs, x).y1;
        const float m = std::fabs (k * svf::step (stage2, coefs, b).y1);
        envelopes = lanes::follow (envelopes, lanes::broadcast (m), envelopeRise, envelopeFall);
    }

    // One tick: the trigger frequency glides toward `targetLog2` (log2 Hz),
    // the band-pass follows it, and the fast level is mapped to 0..1.
    VELMORA_INLINE void tick (float targetLog2, float triggerWidth, float threshold, float range, bool riseOnly, float mass) noexcept
    {
        tickCountdown = kControlTick;

        freqLog2Smoothed += (targetLog2 - freqLog2Smoothed) * freqSmoothCoef;
        // Once the glide has settled the frequency needs no working out.
        if (! sameBits (tickedLog2, freqLog2Smoothed))
        {
            tickedLog2 = freqLog2Smoothed;
            const float f = maths::exp2 (freqLog2Smoothed);
            const float ceiling = kHighestFrequencyRatio * sampleRate;
            trackedFreq = f > ceiling ? ceiling : (f < kLowestFrequencyHz ? kLowestFrequencyHz : f);
        }
        tuneBandPass (triggerWidth);

        const float level = levelDb (fastEnvelope());
        float mapped = (level - threshold) / range * (mass + 0.5f);
        if (riseOnly)
        {
            // Only a fast level 2..6 dB above the slow one passes, as a ramp.
            const float rise = (level - levelDb (lanes::lane<1> (envelopes)) - 2.0f) * 0.25f;
            mapped = mapped * std::clamp (rise, 0.0f, 1.0f);
        }
        raw = std::clamp (mapped, 0.0f, 1.0f);
    }

    // The per-sample smoothing of the mapped level: the detector value.
    VELMORA_INLINE float output() noexcept
    {
        out += (raw - out) * outCoef;
        return out;
    }

    VELMORA_INLINE void flush() noexcept
    {
        envelopes = lanes::flushTiny (envelopes);
        flushTiny (out, raw, stage1.ic1eq, stage1.ic2eq, stage2.ic1eq, stage2.ic2eq);
    }

    // The analysis frames' level.
    float level() const noexcept { return std::min (1.5f * fastEnvelope(), 1.0f); }
    float fastEnvelope() const noexcept { return lanes::lane<0> (envelopes); }
    void setEnvelopes (float fast, float slow) noexcept { envelopes = _mm_setr_ps (fast, slow, 0.0f, 0.0f); }
    float triggerFrequency() const noexcept { return trackedFreq; }

    void setReleaseCoefficient (float c) noexcept
    {
        releaseCoef = c;
        envelopeFall = _mm_setr_ps (releaseCoef, slowFallCoef, 0.0f, 0.0f);
    }
    float releaseCoefficient() const noexcept { return releaseCoef; }

    // Samples until the next tick; a tick runs when it reaches zero.
    int32_t tickCountdown = 0;
    float raw = 0.0f;

private:
    static bool sameBits (float a, float b) noexcept { return std::memcmp (&a, &b, sizeof a) == 0; }

    // Level in dB of an envelope, scaled so a full-scale sine band reads 0 dB.
    static float levelDb (float envelope) noexcept
    {
        return 20.0f * maths::log10 (std::max (1e-9f, 1.5625f * envelope));
    }

    VELMORA_INLINE void tuneBandPass (float triggerWidth) noexcept
    {
        // The coefficients are a function of exactly these bits.
        if (sameBits (tunedFreq, trackedFreq) && sameBits (tunedWidth, triggerWidth))
            return;
        tunedFreq = trackedFreq;
        tunedWidth = triggerWidth;
        coefs = svf::coefficients (trackedFreq, 1.0f / triggerWidth, sampleRate);
    }

    SvfState stage1, stage2;
    SvfCoefficients coefs;
    // The fast and the slow envelope side by side, with their rise and fall.
    __m128 envelopes = _mm_setzero_ps();
    __m128 envelopeRise = _mm_setzero_ps(), envelopeFall = _mm_setzero_ps();
    float out = 0.0f;
    float fastRiseCoef = 0.0f, releaseCoef = 0.0f, slowRiseCoef = 0.0f, slowFallCoef = 0.0f;
    float outCoef = 0.0f, freqSmoothCoef = 0.0f;
    float sampleRate = 44100.0f;
    float freqLog2Smoothed = 5.7813597f;
    float trackedFreq = 55.0f;
    // The glide position the last tick turned into trackedFreq, and the
    // trigger frequency and width the band-pass was last tuned for.
    float tickedLog2 = 0.0f;
    float tunedFreq = -1.0f, tunedWidth = -1.0f;
};
} // namespace velmora
