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
// Queues the sample; the bank runs in batches (see runBandBank).
inline void GravityEngine::processBandBank (float x) noexcept
{
    if (bankPending == kBankBatch)
        runBandBank();
    bankInput[bankPending++] = x;
}

// Runs the queued samples through the bank four bands at a time, keeping
// the states in registers over the batch. The lanes past the last band
// have zero coefficients and states, so they stay zero.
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
    const __m128 rise = _mm_set1_ps (bandRiseCoef);
    const __m128 fall = _mm_set1_ps (bandFallCoef);
    const __m128 two = _mm_set1_ps (2.0f);
    const __m128 magnitudeMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
    for (int b = 0; b < numLanes; b += 4)
    {
        const __m128 a1 = _mm_loadu_ps (bandCoefs.a1 + b);
        const __m128 a2 = _mm_loadu_ps (bandCoefs.a2 + b);
        const __m128 a3 = _mm_loadu_ps (bandCoefs.a3 + b);
        const __m128 k = _mm_loadu_ps (bandCoefs.k + b);
        __m128 s1 = _mm_loadu_ps (ic1eq + b);
        __m128 s2 = _mm_loadu_ps (ic2eq + b);
        __m128 e = _mm_loadu_ps (env + b);
        for (int t = 0; t < count; ++t)
        {
            const __m128 x = _mm_set1_ps (input[t]);
            const __m128 xMinusS2 = _mm_sub_ps (x, s2);
            const __m128 bp = _mm_add_ps (_mm_mul_ps (a1, s1), _mm_mul_ps (a2, xMinusS2));
            const __m128 lp = _mm_add_ps (_mm_add_ps (_mm_mul_ps (a2, s1), s2), _mm_mul_ps (a3, xMinusS2));
            s1 = _mm_sub_ps (_mm_mul_ps (two, bp), s1);
            s2 = _mm_sub_ps (_mm_mul_ps (two, lp), s2);
            const __m128 m = _mm_and_ps (_mm_mul_ps (k, bp), magnitudeMask);
            const __m128 rising = _mm_cmpgt_ps (m, e);
            const __m128 coef = _mm_or_ps (_mm_and_ps (rising, rise), _mm_andnot_ps (rising, fall));
            e = _mm_add_ps (e, _mm_mul_ps (_mm_sub_ps (m, e), coef));
        }
        _mm_storeu_ps (ic1eq + b, s1);
        _mm_storeu_ps (ic2eq + b, s2);
        _mm_storeu_ps (env + b, e);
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
