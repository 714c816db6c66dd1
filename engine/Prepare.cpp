#include "engine/GravityEngine.h"
#include "engine/OnePole.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
// The processor already replaces rates of 1000 Hz or less, but the engine
// must stay sane on its own: a rate that is not a finite positive number
// would poison every coefficient, and an absurd one would allocate without
// bound. Positive rates below 1 Hz are lifted to 1 Hz so that 1 / rate and
// the float view of the rate stay finite and non-zero.
double usableSampleRate (double rate) noexcept
{
    if (! std::isfinite (rate) || rate <= 0.0)
        return 44100.0;
    return std::clamp (rate, 1.0, 768000.0);
}

int32_t delayLineLength (double rate) noexcept
{
    const int32_t needed = static_cast<int32_t> (std::ceil (rate * kDelayLineSeconds)) + kDelayLineSpareSamples;
    int32_t length = 1;
    while (length < needed)
        length *= 2;
    return length;
}
} // namespace

void GravityEngine::prepare (double rate, int mainInputChannels)
{
    sampleRate = usableSampleRate (rate);
    numChannels = std::clamp (mainInputChannels, 1, 2);
    lines.prepare (delayLineLength (sampleRate), static_cast<int32_t> (std::lround (sampleRate * kLatencySeconds)));

    glideCoef = onepole::coefficient (kParameterGlideSeconds, sampleRate);
    horizonGlideCoef = onepole::coefficient (kHorizonGlideSeconds, sampleRate);
    hit.prepare (sampleRate);
    springs.prepare (static_cast<float> (1.0 / sampleRate));
    follow.prepareCoefficients (sampleRate);
    tracker.bank.build (sampleRate);
    align.prepareCoefficients (sampleRate);

    // The rate-dependent values of the parameters, then the states.
    setParameters (target);
    current = { target.mass, target.pull, target.mix, target.horizon, target.polarity };
    crossover.prepare (static_cast<float> (sampleRate), target.horizonMode, target.horizonSlope, current.horizon);
    crossoverCountdown = 0;
    detectorValue = 0.0f;
    tracker.reset (target.triggerFreq);
    bankFlushedWhileIdle = false;
    follow.reset (target.triggerFreq, target.triggerWidth);
    align.reset (follow.triggerFrequency());

    numFrames = 0;
    frameCounter = 0;
}
} // namespace velmora
