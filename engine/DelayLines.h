#pragma once

// One channel's trip through the delay lines; included by Process.cpp only.

#include "engine/Crossover.h"
#include "engine/GravityEngine.h"

namespace velmora
{
// Writes the cleaned input and its Event Horizon band, reads the band back
// `readDelay` samples (latency plus the spring's offset) ago, and returns
// the latency-delayed input plus the mixed-in difference between the moved
// band and its latency-aligned copy. With the spring at rest that difference
// is exactly zero, so the output is the input delayed to the bit.
inline float GravityEngine::warpChannel (ChannelState& channel, float input, float readDelay,
                                        int32_t position, float mix) const noexcept
{
    float* const dry = channel.dryLine.data();
    float* const bandLine = channel.bandLine.data();

    const float band = processCrossover (channel, input);
    dry[position] = input;
    bandLine[position] = band;

    // Catmull-Rom from the sample j old (p1) toward the one j + 1 old (p2).
    const int j = static_cast<int> (readDelay);
    const float t = readDelay - static_cast<float> (j);
    const int b = position - j;
    const float p0 = bandLine[(b + 1) & delayMask];
    const float p1 = bandLine[b & delayMask];
    const float p2 = bandLine[(b - 1) & delayMask];
    const float p3 = bandLine[(b - 2) & delayMask];
    const float c1 = (p2 - p0) * 0.5f;
    const float c2 = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
    const float c3 = (p3 - p0) * 0.5f + (p1 - p2) * 1.5f;
    const float y = ((c3 * t + c2) * t + c1) * t + p1;

    const int a = (position - latencySamples) & delayMask;
    return (y - bandLine[a]) * mix + dry[a];
}

// Runs the deferred samples channel by channel; each channel's states and
// lines are its own, so the order between channels does not matter.
inline void GravityEngine::runPendingWarp (float* const* main, int numChannelsToRun, PendingWarp& pending) noexcept
{
    const int count = pending.count;
    if (count == 0)
        return;
    for (int ch = 0; ch < numChannelsToRun; ++ch)
    {
        ChannelState& channel = channels[ch];
        float* const out = main[ch] + pending.start;
        int32_t position = writePos;
        for (int k = 0; k < count; ++k)
        {
            out[k] = warpChannel (channel, pending.input[ch][k], pending.readDelay[ch][k], position, pending.mix[k]);
            position = (position + 1) & delayMask;
        }
    }
    writePos = (writePos + count) & delayMask;
    pending.count = 0;
}
} // namespace velmora
