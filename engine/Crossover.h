#pragma once

// Per-sample part of the Event Horizon crossover; included by Process.cpp
// only, so the compiler can fold it into the sample loop.

#include "engine/GravityEngine.h"
#include "engine/Svf.h"

namespace velmora
{
namespace crossover
{
enum Mode : int32_t { low = 0, high = 1, band = 2 };

inline float select (int32_t mode, float x, float k, svf::Outputs y) noexcept
{
    if (mode == band)
        return k * y.y1;
    if (mode == high)
        return (x - k * y.y1) - y.y2;
    return y.y2;
}
} // namespace crossover

inline float GravityEngine::processCrossover (ChannelState& channel, float input) const noexcept
{
    // Stage 2 always runs so that a slope change switches between two
    // settled signals instead of starting a cold filter.
    const float out1 = crossover::select (activeHorizonMode, input, crossover.k,
                                          svf::step (channel.stage1, crossover, input));
    const float out2 = crossover::select (activeHorizonMode, out1, crossover.k,
                                          svf::step (channel.stage2, crossover, out1));
    return activeHorizonSlope == 1 ? out2 : out1;
}
} // namespace velmora
