/*
 * setParameters turns the hold time and threshold into samples and an envelope floor; reset clears
 * the bank and the band choice; update, once per control tick, picks a band and moves the log2
 * estimate toward the weighted mean of its neighbourhood.
 */
#include "engine/FrequencyTracker.h"

#include "engine/EngineConstants.h"
#include "engine/Maths.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
void FrequencyTracker::reset (float triggerFreq) noexcept
{
    bank.reset();
    band = candidate = -1;
    candidateSamples = 0;
    started = false;
    trackLog2 = maths::log2 (std::clamp (triggerFreq, kLowestFrequencyHz, kHighestFrequencyHz));
}

void FrequencyTracker::setParameters (float trackThresh, float trackHold, double sampleRate) noexcept
{
    // Rounded to whole samples: 50 ms at 48000 Hz gives 2400.
    holdLength = static_cast<int32_t> (std::lround (trackHold * 0.001 * sampleRate));
    // -60 dB gives 0.001 * 0.64 = 0.00064; 0.64 is 1/1.5625, the reciprocal of the scale in
    // FollowDetector's levelDb.
    minimumEnvelope = maths::pow10 (trackThresh / 20.0f) * 0.64f;
}

void FrequencyTracker::update (float trackSpeed, float invSampleRate) noexcept
{
    const int numBands = bank.size();
    const int loudest = bank.loudest();
    // Below the floor nothing changes: neither the band, the candidate nor the estimate.
    if (minimumEnvelope > bank.envelope (loudest))
        return;

    // A new loudest band must stay loudest for the hold time before the
    // tracker follows it, so a passing note does not pull the trigger away.
    const auto countCandidate = [this, loudest]
    {
        if (loudest == candidate)
            candidateSamples += kControlTick;
        else
        {
            candidate = loudest;
            candidateSamples = kControlTick;
        }
    };
    const auto acceptCandidate = [this, loudest]
    {
        band = loudest;
        candidate = -1;
        candidateSamples = 0;
    };

    int chosen;
    if (band < 0)
    {
        countCandidate();
        // Counting goes in whole ticks, so a hold of 0 accepts the first loudest band at once.
        if (candidateSamples < holdLength)
            return;
        acceptCandidate();
        chosen = loudest;
    }
    else if (loudest == band)
    {
        candidate = -1;
        candidateSamples = 0;
        chosen = band;
    }
    else
    {
        countCandidate();
        if (candidateSamples < holdLength)
            chosen = band;
        else
        {
            acceptCandidate();
            chosen = loudest;
        }
    }

    // The three-band window is clipped at the bank's ends, so band 0 averages bands 0 and 1.
    const int lo = std::max (chosen - 1, 0);
    const int hi = std::min (chosen + 1, numBands - 1);
    float weight = 0.0f;
    float weightedLog2 = 0.0f;
    for (int j = lo; j <= hi; ++j)
    {
        weight += bank.envelope (j);
        weightedLog2 += bank.envelope (j) * bank.centreLog2 (j);
    }
    if (weight <= 0.0f)
        return;
    const float estimate = weightedLog2 / weight;

    if (! started)
    {
        // The first estimate is taken as it is; later ones are slew-limited.
        trackLog2 = estimate;
        started = true;
        return;
    }
    // trackSpeed octaves per second times the tick's length in seconds gives the largest move per
    // tick.
    const float step = trackSpeed * static_cast<float> (kControlTick) * invSampleRate;
    trackLog2 += std::clamp (estimate - trackLog2, -step, step);
}
} // namespace velmora
