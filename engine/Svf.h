#pragma once

#include "engine/EngineConstants.h"
#include "engine/Maths.h"

#include <algorithm>

namespace velmora
{
// The two integrator states of a trapezoidal (zero-delay-feedback)
// state-variable filter, shared by the crossover, the trigger band-pass and
// the band bank.
struct SvfState
{
    float ic1eq = 0.0f, ic2eq = 0.0f;
};

struct SvfCoefficients
{
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, k = 1.0f;
};

namespace svf
{
// Band-pass (y1, before the k gain) and low-pass (y2) of one step.
struct Outputs
{
    float y1;
    float y2;
};

// Coefficients for a centre or corner frequency (never above 0.45 of the
// rate) and a damping term k.
inline SvfCoefficients coefficients (float frequency, float k, float sampleRate) noexcept
{
    const float fc = std::min (sampleRate * kHighestFrequencyRatio, frequency);
    const float g = maths::tan (fc * kPiF / sampleRate);
    const float a1 = 1.0f / ((k + g) * g + 1.0f);
    const float a2 = a1 * g;
    return { a1, a2, a2 * g, k };
}

inline Outputs step (SvfState& s, const SvfCoefficients& c, float x) noexcept
{
    const float y1 = c.a1 * s.ic1eq + c.a2 * (x - s.ic2eq);
    const float y2 = (c.a2 * s.ic1eq + s.ic2eq) + c.a3 * (x - s.ic2eq);
    s.ic1eq = 2.0f * y1 - s.ic1eq;
    s.ic2eq = 2.0f * y2 - s.ic2eq;
    return { y1, y2 };
}
} // namespace svf
} // namespace velmora
