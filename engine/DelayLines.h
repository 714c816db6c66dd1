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
inline float GravityEngine::warpChannel (ChannelState& channel, float input, float readDelay) const noexcept
{
    float* const dry = channel.dryLine.data();
    float* const bandLine = channel.bandLine.data();

    const float band = processCrossover (channel, input);
    dry[writePos] = input;
    bandLine[writePos] = band;

    // Catmull-Rom from the sample j old (p1) toward the one j + 1 old (p2).
    const int j = static_cast<int> (readDelay);
    const float t = readDelay - static_cast<float> (j);
    const int b = writePos - j;
    const float p0 = bandLine[(b + 1) & delayMask];
    const float p1 = bandLine[b & delayMask];
    const float p2 = bandLine[(b - 1) & delayMask];
    const float p3 = bandLine[(b - 2) & delayMask];
    const float c1 = (p2 - p0) * 0.5f;
    const float c2 = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
    const float c3 = (p3 - p0) * 0.5f + (p1 - p2) * 1.5f;
    const float y = ((c3 * t + c2) * t + c1) * t + p1;

    const int a = (writePos - latencySamples) & delayMask;
    return (y - bandLine[a]) * current.mix + dry[a];
}
} // namespace velmora
