#pragma once

// The channels' trip through the delay lines; included by Process.cpp only.

#include "engine/Crossover.h"
#include "engine/GravityEngine.h"

namespace velmora
{
namespace delaylines
{
// Reads the band back `readDelay` samples (latency plus the spring's
// offset) ago and returns the latency-delayed input plus the mixed-in
// difference between the moved band and its latency-aligned copy. With the
// spring at rest that difference is exactly zero, so the output is the
// input delayed to the bit.
inline float read (const float* dry, const float* bandLine, int32_t writePos, int32_t delayMask,
                   int32_t latencySamples, float readDelay, float mix) noexcept
{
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
    return (y - bandLine[a]) * mix + dry[a];
}
} // namespace delaylines

// Runs the deferred samples channel by channel; each channel's states and
// lines are its own, so the order between channels does not matter. States
// and coefficients are copied into locals because the stores into the lines
// would otherwise make the compiler reload them for every sample.
inline void GravityEngine::runPendingWarp (float* const* main, int numChannelsToRun, PendingWarp& pending) noexcept
{
    const int count = pending.count;
    if (count == 0)
        return;
    const SvfCoefficients coefs = crossover;
    const int32_t mode = activeHorizonMode;
    const int32_t slope = activeHorizonSlope;
    const int32_t mask = delayMask;
    const int32_t latency = latencySamples;
    for (int ch = 0; ch < numChannelsToRun; ++ch)
    {
        ChannelState& channel = channels[ch];
        float* const dry = channel.dryLine.data();
        float* const bandLine = channel.bandLine.data();
        SvfState stage1 = channel.stage1;
        SvfState stage2 = channel.stage2;
        float* const out = main[ch] + pending.start;
        int32_t position = writePos;
        for (int k = 0; k < count; ++k)
        {
            const float input = pending.input[ch][k];
            dry[position] = input;
            bandLine[position] = crossover::process (stage1, stage2, coefs, mode, slope, input);
            out[k] = delaylines::read (dry, bandLine, position, mask, latency, pending.readDelay[ch][k], pending.mix[k]);
            position = (position + 1) & mask;
        }
        channel.stage1 = stage1;
        channel.stage2 = stage2;
    }
    writePos = (writePos + count) & delayMask;
    pending.count = 0;
}
} // namespace velmora
