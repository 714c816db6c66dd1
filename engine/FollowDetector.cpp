#include "engine/GravityEngine.h"
#include "engine/OnePole.h"
#include "engine/Svf.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
// Level in dB of an envelope, scaled so a full-scale sine band reads 0 dB.
float envelopeDb (float envelope) noexcept
{
    return 20.0f * log10f (std::max (1e-9f, 1.5625f * envelope));
}
} // namespace

void GravityEngine::prepareFollowCoefficients() noexcept
{
    followFastRiseCoef = onepole::coefficient (0.001, sampleRate);
    followSlowRiseCoef = onepole::coefficient (0.01, sampleRate);
    followSlowFallCoef = onepole::coefficient (0.15, sampleRate);
    bandRiseCoef = onepole::coefficient (0.002, sampleRate);
    bandFallCoef = onepole::coefficient (0.06, sampleRate);
    followOutCoef = onepole::coefficient (0.0015, sampleRate);
    // A 5 ms glide, applied once per 16-sample tick.
    freqSmoothCoef = static_cast<float> (1.0 - std::exp (-16.0 / (sampleRate * 0.005)));
}

void GravityEngine::updateTriggerCoefficients (float frequency) noexcept
{
    triggerCoefs = svf::coefficients (frequency, 1.0f / target.triggerWidth, static_cast<float> (sampleRate));
}

void GravityEngine::runFollowTick() noexcept
{
    followTickCountdown = 16;

    float targetLog2;
    if (target.freqSource == 1)
    {
        updateTracker();
        targetLog2 = trackLog2;
    }
    else
    {
        targetLog2 = log2f (target.triggerFreq);
    }
    freqLog2Smoothed += (targetLog2 - freqLog2Smoothed) * freqSmoothCoef;

    const float f = exp2f (freqLog2Smoothed);
    const float ceiling = 0.45f * static_cast<float> (sampleRate);
    trackedFreq = f > ceiling ? ceiling : (f < 20.0f ? 20.0f : f);
    updateTriggerCoefficients (trackedFreq);

    const float level = envelopeDb (followFastEnv);
    float mapped = (level - target.followThresh) / target.followRange * (current.mass + 0.5f);
    if (target.followRise == 1)
    {
        // Only a fast level 2..6 dB above the slow one passes, as a ramp.
        const float rise = (level - envelopeDb (followSlowEnv) - 2.0f) * 0.25f;
        mapped = mapped * std::clamp (rise, 0.0f, 1.0f);
    }
    followRaw = std::clamp (mapped, 0.0f, 1.0f);
}
} // namespace velmora
