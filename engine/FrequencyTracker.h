#pragma once

// Per-sample third-octave band bank of the Auto-Track frequency tracker;
// included by Process.cpp only. This is the engine's hot spot: the loop runs
// the bands side by side in vector lanes. Each lane does exactly the scalar
// filter's operations in the same order (no reassociation, no fused
// multiply-add), and the envelope's rise or fall is a per-lane select, so the
// results are bit-identical to running the bands one by one.

#include "engine/GravityEngine.h"

#include <cmath>

namespace velmora
{
inline void GravityEngine::processBandBank (float x) noexcept
{
    const int n = numBands;
    const float rise = bandRiseCoef;
    const float fall = bandFallCoef;
    float* __restrict ic1eq = bandStates.ic1eq;
    float* __restrict ic2eq = bandStates.ic2eq;
    float* __restrict env = bandEnv;
    const float* __restrict a1 = bandCoefs.a1;
    const float* __restrict a2 = bandCoefs.a2;
    const float* __restrict a3 = bandCoefs.a3;
    const float* __restrict k = bandCoefs.k;

    for (int b = 0; b < n; ++b)
    {
        const float s1 = ic1eq[b];
        const float s2 = ic2eq[b];
        const float bp = a1[b] * s1 + a2[b] * (x - s2);
        const float lp = (a2[b] * s1 + s2) + a3[b] * (x - s2);
        ic1eq[b] = 2.0f * bp - s1;
        ic2eq[b] = 2.0f * lp - s2;
        const float m = std::fabs (k[b] * bp);
        const float e = env[b];
        const float coef = m > e ? rise : fall;
        env[b] = e + (m - e) * coef;
    }
}
} // namespace velmora
