/*
 * Turns each sidechain block's peak into a status and a listen decision, keeping a count of
 * consecutive silent samples across calls; peakOf supplies the peak that onBlock then takes.
 */
#include "SidechainMonitor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmora
{

SidechainMonitor::Decision SidechainMonitor::onBlock (float peak, int numSamples, bool externalSidechainOn,
                                                      bool fallbackOn, double sampleRate) noexcept
{
    Decision decision { SidechainStatus::silent, false };

    if (peak > silenceThreshold)
    {
        silentSamples = 0;
        decision.status = SidechainStatus::signal;
    }
    else
    {
        // Summed in 64 bits and capped at maxSilentSamples, so a long quiet spell holds at the cap
        // instead of wrapping.
        silentSamples = static_cast<int> (std::min<std::int64_t> (
            static_cast<std::int64_t> (silentSamples) + numSamples, maxSilentSamples));
    }

    if (externalSidechainOn)
    {
        // Whole samples in half a second, compared in double so no rate can
        // overflow an int.
        const double halfSecond = std::floor (sampleRate * 0.5);

        // At 44100 Hz the limit is 22050, so fallback starts once more than 22050 silent samples
        // have been counted.
        if (fallbackOn && static_cast<double> (silentSamples) > halfSecond)
            decision.status = SidechainStatus::fallbackToMain;
        else
            decision.engineHearsSidechain = true;
    }

    return decision;
}

float SidechainMonitor::peakOf (const juce::AudioBuffer<float>& sidechain, int numSamples) noexcept
{
    float peak = 0.0f;
    for (int ch = 0; ch < sidechain.getNumChannels(); ++ch)
        peak = std::max (peak, sidechain.getMagnitude (ch, 0, numSamples));
    return peak;
}

} // namespace velmora
