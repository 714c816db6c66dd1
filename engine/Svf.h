#pragma once

#include "engine/GravityEngine.h"

namespace velmora::svf
{
// Band-pass (y1, before the k gain) and low-pass (y2) of one step.
struct Outputs
{
    float y1;
    float y2;
};

// One step of the trapezoidal (zero-delay-feedback) state-variable filter
// shared by the crossover, the trigger band-pass and the band bank.
inline Outputs step (GravityEngine::SvfState& s, const GravityEngine::SvfCoefficients& c, float x) noexcept
{
    const float y1 = c.a1 * s.ic1eq + c.a2 * (x - s.ic2eq);
    const float y2 = (c.a2 * s.ic1eq + s.ic2eq) + c.a3 * (x - s.ic2eq);
    s.ic1eq = 2.0f * y1 - s.ic1eq;
    s.ic2eq = 2.0f * y2 - s.ic2eq;
    return { y1, y2 };
}
} // namespace velmora::svf
