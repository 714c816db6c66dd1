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

// Stage 2 always runs so that a slope change switches between two settled
// signals instead of starting a cold filter. The states come in by reference
// so the caller can keep them in registers over a run of samples.
inline float process (GravityEngine::SvfState& stage1, GravityEngine::SvfState& stage2,
                      const GravityEngine::SvfCoefficients& coefs, int32_t mode, int32_t slope, float input) noexcept
{
    const float out1 = select (mode, input, coefs.k, svf::step (stage1, coefs, input));
    const float out2 = select (mode, out1, coefs.k, svf::step (stage2, coefs, out1));
    return slope == 1 ? out2 : out1;
}
} // namespace crossover
} // namespace velmora
