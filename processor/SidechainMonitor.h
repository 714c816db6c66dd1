#pragma once

#include "SidechainStatus.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora
{

/** Decides, block by block, whether the sidechain carries signal and whether
    the engine listens to it: with "External Sidechain" on it does, unless
    "SC Fallback" is on too and the sidechain has been silent for more than
    half a second, when the engine falls back to the main input.

    Used on the audio thread (and reset by prepareToPlay, which never runs
    at the same time): no lock, no allocation. */
class SidechainMonitor
{
public:
    /** A block whose peak is at or below this is silence. */
    static constexpr float silenceThreshold = 1.0e-4f;

    /** The silent count stops here, so it never overflows however long the
        sidechain stays quiet. */
    static constexpr int maxSilentSamples = 1 << 28;

    struct Decision
    {
        SidechainStatus status;
        bool engineHearsSidechain;
    };

    /** A block while the sidechain bus is enabled, given its peak. */
    Decision onBlock (float peak, int numSamples, bool externalSidechainOn, bool fallbackOn, double sampleRate) noexcept;

    /** A block without a sidechain bus, or with it disabled: the silent
        count waits until the bus comes back. */
    static constexpr Decision withoutBus() noexcept { return { SidechainStatus::noBus, false }; }

    /** The largest magnitude over the channels' first `numSamples`. */
    static float peakOf (const juce::AudioBuffer<float>& sidechain, int numSamples) noexcept;

    void reset() noexcept { silentSamples = 0; }

    /** Consecutive samples whose blocks were silent. */
    int getSilentSamples() const noexcept { return silentSamples; }

private:
    int silentSamples = 0;
};

} // namespace velmora
