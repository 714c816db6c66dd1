#pragma once

// Sine and cosine of an oscillator's phase, once per sample: cheaper than
// the general sinCos (engine/MathsDouble.h) because the phase already lies
// in [0, 2 pi). The phase is split into the nearest of 64 steps round the
// circle, whose sine and cosine come from a table, and the small rest r,
// |r| <= pi / 64, whose sine and cosine are short series; the angle-sum
// rule joins them. Only additions and multiplications in a fixed order and
// a table made with the engine's own sinCos: the same bits everywhere.

#include "engine/MathsDouble.h"

#include <cstdint>

namespace velmora::maths::detail
{
struct PhaseStep
{
    // sin and cos of the step's angle, then cos and -sin: what the sine and
    // the cosine of the sum take from the step, side by side.
    double sinCos[2], cosMinusSin[2];
};

constexpr int kPhaseSteps = 64;
struct PhaseStepTable
{
    PhaseStep steps[kPhaseSteps];
};
extern const PhaseStepTable kPhaseStepTable;

// Within a few units in the last place of a double of the true values, for
// 0 <= x < 2 pi (elsewhere too, less accurately).
VELMORA_INLINE SinCos sinCosOfPhase (double x) noexcept
{
    constexpr double stepsPerRadian = kPhaseSteps / 6.283185307179586;
    constexpr double radiansPerStep = 6.283185307179586 / kPhaseSteps;
    // Adding 1.5 * 2^52 rounds to the nearest step and leaves it in the low
    // bits, modulo 64 (a phase just below 2 pi takes step 64, step 0 again).
    const double shifted = x * stepsPerRadian + 0x1.8p52;
    const auto step = static_cast<int32_t> (bitsOf (shifted) & (kPhaseSteps - 1));
    const double r = x - (shifted - 0x1.8p52) * radiansPerStep;
    const double z = r * r;

    // Taylor series to r^9 and r^8 in the two lanes: [sin r / r - 1, cos r - 1] / z.
    const __m128d zz = _mm_set1_pd (z);
    const auto pair = [] (double forSine, double forCosine) VELMORA_INLINE_LAMBDA { return _mm_setr_pd (forSine, forCosine); };
    __m128d series = _mm_add_pd (pair (-1.0 / 5040.0, -1.0 / 720.0), _mm_mul_pd (zz, pair (1.0 / 362880.0, 1.0 / 40320.0)));
    series = _mm_add_pd (pair (1.0 / 120.0, 1.0 / 24.0), _mm_mul_pd (zz, series));
    series = _mm_add_pd (pair (-1.0 / 6.0, -1.0 / 2.0), _mm_mul_pd (zz, series));
    const double sinR = r + (r * z) * _mm_cvtsd_f64 (series);
    const double cosR = 1.0 + z * _mm_cvtsd_f64 (_mm_unpackhi_pd (series, series));

    // sin (a + r) = sin a cos r + cos a sin r; cos (a + r) = cos a cos r - sin a sin r.
    const PhaseStep& a = kPhaseStepTable.steps[step];
    const __m128d sum = _mm_add_pd (_mm_mul_pd (_mm_loadu_pd (a.sinCos), _mm_set1_pd (cosR)),
                                    _mm_mul_pd (_mm_loadu_pd (a.cosMinusSin), _mm_set1_pd (sinR)));
    return { _mm_cvtsd_f64 (sum), _mm_cvtsd_f64 (_mm_unpackhi_pd (sum, sum)) };
}
} // namespace velmora::maths::detail
