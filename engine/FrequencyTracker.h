#pragma once

// Third-octave band bank of the Auto-Track frequency tracker; included by
// Process.cpp only. Nothing reads the bank between the tracker's 16-sample
// ticks and the denormal flushes, so its samples are queued and run in a
// batch just before either (and at the end of each block). The bands run
// side by side in vector lanes; each lane does exactly the scalar filter's
// operations in the same order (no reassociation, no fused multiply-add),
// and the envelope's rise or fall is a per-lane select, so the results are
// bit-identical to running the bands one by one, sample by sample.

#include "engine/BandBankAvx.h"
#include "engine/GravityEngine.h"

#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace velmora
{
#if defined(__SSE2__) || defined(_M_X64)
namespace bandbank
{
// Runs `Groups` groups of four lanes side by side over the batch: each
// group's filter is a chain of dependent steps from sample to sample, so
// several groups in flight keep the processor busy while each chain waits.
template <int Groups>
inline void runSseGroups (const Lanes& lanes, int firstLane, const float* input, int count, __m128 rise, __m128 fall) noexcept
{
    const __m128 two = _mm_set1_ps (2.0f);
    const __m128 magnitudeMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
    __m128 a1[Groups], a2[Groups], a3[Groups], k[Groups], s1[Groups], s2[Groups], e[Groups];
    for (int g = 0; g < Groups; ++g)
    {
        const int b = firstLane + 4 * g;
        a1[g] = _mm_loadu_ps (lanes.a1 + b);
        a2[g] = _mm_loadu_ps (lanes.a2 + b);
        a3[g] = _mm_loadu_ps (lanes.a3 + b);
        k[g] = _mm_loadu_ps (lanes.k + b);
        s1[g] = _mm_loadu_ps (lanes.ic1eq + b);
        s2[g] = _mm_loadu_ps (lanes.ic2eq + b);
        e[g] = _mm_loadu_ps (lanes.env + b);
    }
    for (int t = 0; t < count; ++t)
    {
        const __m128 x = _mm_set1_ps (input[t]);
        for (int g = 0; g < Groups; ++g)
        {
            const __m128 xMinusS2 = _mm_sub_ps (x, s2[g]);
            const __m128 bp = _mm_add_ps (_mm_mul_ps (a1[g], s1[g]), _mm_mul_ps (a2[g], xMinusS2));
            const __m128 lp = _mm_add_ps (_mm_add_ps (_mm_mul_ps (a2[g], s1[g]), s2[g]), _mm_mul_ps (a3[g], xMinusS2));
            s1[g] = _mm_sub_ps (_mm_mul_ps (two, bp), s1[g]);
            s2[g] = _mm_sub_ps (_mm_mul_ps (two, lp), s2[g]);
            const __m128 m = _mm_and_ps (_mm_mul_ps (k[g], bp), magnitudeMask);
            const __m128 rising = _mm_cmpgt_ps (m, e[g]);
            const __m128 coef = _mm_or_ps (_mm_and_ps (rising, rise), _mm_andnot_ps (rising, fall));
            e[g] = _mm_add_ps (e[g], _mm_mul_ps (_mm_sub_ps (m, e[g]), coef));
        }
    }
    for (int g = 0; g < Groups; ++g)
    {
        const int b = firstLane + 4 * g;
        _mm_storeu_ps (lanes.ic1eq + b, s1[g]);
        _mm_storeu_ps (lanes.ic2eq + b, s2[g]);
        _mm_storeu_ps (lanes.env + b, e[g]);
    }
}
} // namespace bandbank
#endif

// Queues the sample; the bank runs in batches (see runBandBank).
inline void GravityEngine::processBandBank (float x) noexcept
{
    if (bankPending == kBankBatch)
        runBandBank();
    bankInput[bankPending++] = x;
}

// Runs the queued samples through the bank four (or, with AVX, eight)
// bands per vector, keeping the states in registers over the batch. The
// lanes past the last band have zero coefficients and states, so they stay
// zero.
inline void GravityEngine::runBandBank() noexcept
{
    const int count = bankPending;
    if (count == 0)
        return;
    bankPending = 0;
    const int numLanes = (numBands + 3) & ~3;
    float* const ic1eq = bandStates.ic1eq;
    float* const ic2eq = bandStates.ic2eq;
    float* const env = bandEnv;
    const float* const input = bankInput;

#if VELMORA_BAND_BANK_AVX
    if (bankUsesAvx)
    {
        const bandbank::Lanes lanes { bandCoefs.a1, bandCoefs.a2, bandCoefs.a3, bandCoefs.k, ic1eq, ic2eq, env };
        bandbank::runAvx (lanes, (numBands + 7) & ~7, input, count, bandRiseCoef, bandFallCoef);
        return;
    }
#endif

#if defined(__SSE2__) || defined(_M_X64)
    const bandbank::Lanes lanes { bandCoefs.a1, bandCoefs.a2, bandCoefs.a3, bandCoefs.k, ic1eq, ic2eq, env };
    const __m128 rise = _mm_set1_ps (bandRiseCoef);
    const __m128 fall = _mm_set1_ps (bandFallCoef);
    int b = 0;
    for (; b + 16 <= numLanes; b += 16)
        bandbank::runSseGroups<4> (lanes, b, input, count, rise, fall);
    switch ((numLanes - b) / 4)
    {
        case 3: bandbank::runSseGroups<3> (lanes, b, input, count, rise, fall); break;
        case 2: bandbank::runSseGroups<2> (lanes, b, input, count, rise, fall); break;
        case 1: bandbank::runSseGroups<1> (lanes, b, input, count, rise, fall); break;
        default: break;
    }
#else
    for (int b = 0; b < numLanes; ++b)
    {
        const float a1 = bandCoefs.a1[b], a2 = bandCoefs.a2[b], a3 = bandCoefs.a3[b], k = bandCoefs.k[b];
        float s1 = ic1eq[b], s2 = ic2eq[b], e = env[b];
        for (int t = 0; t < count; ++t)
        {
            const float x = input[t];
            const float bp = a1 * s1 + a2 * (x - s2);
            const float lp = (a2 * s1 + s2) + a3 * (x - s2);
            s1 = 2.0f * bp - s1;
            s2 = 2.0f * lp - s2;
            const float m = std::fabs (k * bp);
            e = e + (m - e) * (m > e ? bandRiseCoef : bandFallCoef);
        }
        ic1eq[b] = s1;
        ic2eq[b] = s2;
        env[b] = e;
    }
#endif
}
} // namespace velmora
