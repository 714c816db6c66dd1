#pragma once

#include "engine/BandBank.h"

#include <cstdint>

namespace velmora
{
// Auto-Track: every control tick the loudest band of the bank, held for a
// while before it is believed, gives an estimate of the dominant frequency
// (the envelope-weighted mean of it and its neighbours on a log2 scale),
// toward which `trackLog2` moves at a limited speed.
class FrequencyTracker
{
public:
    BandBank bank;

    void reset (float triggerFreq) noexcept;
    void setParameters (float trackThresh, float trackHold, double sampleRate) noexcept;

    // One tick; the bank must have run up to this sample.
    void update (float trackSpeed, float invSampleRate) noexcept;

    // log2 of the estimated frequency in Hz.
    float estimateLog2() const noexcept { return trackLog2; }

    int32_t currentBand() const noexcept { return band; }
    int32_t holdSamples() const noexcept { return holdLength; }
    float threshold() const noexcept { return minimumEnvelope; }

private:
    int32_t band = -1;
    int32_t candidate = -1;
    int32_t candidateSamples = 0;
    int32_t holdLength = 0;
    bool started = false;
    float trackLog2 = 5.7813597f;
    float minimumEnvelope = 0.0f;
};
} // namespace velmora
