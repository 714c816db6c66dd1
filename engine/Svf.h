#pragma once

#include "engine/GravityEngine.h"

#include <algorithm>
#include <cmath>

namespace velmora::svf
{
// Band-pass (y1, before the k gain) and low-pass (y2) of one step.
struct Outputs
{
    float y1;
    float y2;
};

// Coefficients for a centre or corner frequency (never above 0.45 of the
// rate, where the warped tangent runs away) and a damping term k.
inline GravityEngine::SvfCoefficients coefficients (float frequency, float k, float sampleRate) noexcept
{
    const float fc = std::min (sampleRate * 0.45f, frequency);
    const float g = tanf (fc * 3.1415927f / sampleRate);
    const float a1 = 1.0f / ((k + g) * g + 1.0f);
    const float a2 = a1 * g;
    return { a1, a2, a2 * g, k };
}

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
