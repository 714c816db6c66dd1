#include "engine/GravityEngine.h"
#include "engine/Svf.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
void GravityEngine::buildBandBank() noexcept
{
    const double top = std::min (0.45 * sampleRate, 20000.0);
    const double count = std::floor (3.0 * std::log2 (top / 20.0)) + 1.0;
    numBands = static_cast<int32_t> (std::clamp (count, 1.0, static_cast<double> (kMaxBands)));

    const float srf = static_cast<float> (sampleRate);
    constexpr float k = 0.2857143f; // about a third of an octave wide
    for (int b = 0; b < numBands; ++b)
    {
        const double centre = 20.0 * std::pow (2.0, b / 3.0);
        bandLog2[b] = static_cast<float> (std::log2 (centre));
        const auto c = svf::coefficients (static_cast<float> (centre), k, srf);
        bandCoefs.a1[b] = c.a1;
        bandCoefs.a2[b] = c.a2;
        bandCoefs.a3[b] = c.a3;
        bandCoefs.k[b] = c.k;
    }
    // The batch runs whole groups of four lanes; the spare ones stay silent.
    for (int b = numBands; b < kMaxBands; ++b)
    {
        bandCoefs.a1[b] = 0.0f;
        bandCoefs.a2[b] = 0.0f;
        bandCoefs.a3[b] = 0.0f;
        bandCoefs.k[b] = 0.0f;
    }
}

void GravityEngine::updateTracker() noexcept
{
    float best = bandEnv[0];
    int loudest = 0;
    for (int j = 1; j < numBands; ++j)
    {
        if (bandEnv[j] > best)
        {
            best = bandEnv[j];
            loudest = j;
        }
    }
    if (trackThreshold > best)
        return;

    // A new loudest band must stay loudest for the hold time before the
    // tracker follows it, so a passing note does not pull the trigger away.
    const auto countCandidate = [this, loudest]
    {
        if (loudest == trackCandidate)
            trackCandidateSamples += 16;
        else
        {
            trackCandidate = loudest;
            trackCandidateSamples = 16;
        }
    };
    const auto acceptCandidate = [this, loudest]
    {
        trackBand = loudest;
        trackCandidate = -1;
        trackCandidateSamples = 0;
    };

    int chosen;
    if (trackBand < 0)
    {
        countCandidate();
        if (trackCandidateSamples < trackHoldSamples)
            return;
        acceptCandidate();
        chosen = loudest;
    }
    else if (loudest == trackBand)
    {
        trackCandidate = -1;
        trackCandidateSamples = 0;
        chosen = trackBand;
    }
    else
    {
        countCandidate();
        if (trackCandidateSamples < trackHoldSamples)
            chosen = trackBand;
        else
        {
            acceptCandidate();
            chosen = loudest;
        }
    }

    const int lo = std::max (chosen - 1, 0);
    const int hi = std::min (chosen + 1, numBands - 1);
    float weight = 0.0f;
    float weightedLog2 = 0.0f;
    for (int j = lo; j <= hi; ++j)
    {
        weight += bandEnv[j];
        weightedLog2 += bandEnv[j] * bandLog2[j];
    }
    if (weight <= 0.0f)
        return;
    const float estimate = weightedLog2 / weight;

    if (! trackStarted)
    {
        // The first estimate is taken as it is; later ones are slew-limited.
        trackLog2 = estimate;
        trackStarted = true;
        return;
    }
    const float step = target.trackSpeed * 16.0f * invSampleRate;
    trackLog2 += std::clamp (estimate - trackLog2, -step, step);
}
} // namespace velmora
