#include "engine/BandBankAvx.h"

#if VELMORA_BAND_BANK_AVX
#include <immintrin.h>

namespace velmora::bandbank
{
bool avxAvailable() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx");
}

namespace
{
// Runs `Groups` groups of eight lanes side by side over the batch: each
// group's filter is a chain of dependent steps from sample to sample, so
// several groups in flight keep the processor busy while each chain waits.
template <int Groups>
__attribute__ ((target ("avx"), always_inline))
inline void runGroups (const Lanes& lanes, int firstLane, const float* input, int count, __m256 rise, __m256 fall) noexcept
{
    const __m256 two = _mm256_set1_ps (2.0f);
    const __m256 magnitudeMask = _mm256_castsi256_ps (_mm256_set1_epi32 (0x7fffffff));
    __m256 a1[Groups], a2[Groups], a3[Groups], k[Groups], s1[Groups], s2[Groups], e[Groups];
    for (int g = 0; g < Groups; ++g)
    {
        const int b = firstLane + 8 * g;
        a1[g] = _mm256_loadu_ps (lanes.a1 + b);
        a2[g] = _mm256_loadu_ps (lanes.a2 + b);
        a3[g] = _mm256_loadu_ps (lanes.a3 + b);
        k[g] = _mm256_loadu_ps (lanes.k + b);
        s1[g] = _mm256_loadu_ps (lanes.ic1eq + b);
        s2[g] = _mm256_loadu_ps (lanes.ic2eq + b);
        e[g] = _mm256_loadu_ps (lanes.env + b);
    }
    for (int t = 0; t < count; ++t)
    {
        const __m256 x = _mm256_set1_ps (input[t]);
        for (int g = 0; g < Groups; ++g)
        {
            const __m256 xMinusS2 = _mm256_sub_ps (x, s2[g]);
            const __m256 bp = _mm256_add_ps (_mm256_mul_ps (a1[g], s1[g]), _mm256_mul_ps (a2[g], xMinusS2));
            const __m256 lp = _mm256_add_ps (_mm256_add_ps (_mm256_mul_ps (a2[g], s1[g]), s2[g]), _mm256_mul_ps (a3[g], xMinusS2));
            s1[g] = _mm256_sub_ps (_mm256_mul_ps (two, bp), s1[g]);
            s2[g] = _mm256_sub_ps (_mm256_mul_ps (two, lp), s2[g]);
            const __m256 m = _mm256_and_ps (_mm256_mul_ps (k[g], bp), magnitudeMask);
            const __m256 rising = _mm256_cmp_ps (m, e[g], _CMP_GT_OQ);
            const __m256 coef = _mm256_or_ps (_mm256_and_ps (rising, rise), _mm256_andnot_ps (rising, fall));
            e[g] = _mm256_add_ps (e[g], _mm256_mul_ps (_mm256_sub_ps (m, e[g]), coef));
        }
    }
    for (int g = 0; g < Groups; ++g)
    {
        const int b = firstLane + 8 * g;
        _mm256_storeu_ps (lanes.ic1eq + b, s1[g]);
        _mm256_storeu_ps (lanes.ic2eq + b, s2[g]);
        _mm256_storeu_ps (lanes.env + b, e[g]);
    }
}
} // namespace

// AVX only, not FMA: every product and sum stays its own rounding step.
__attribute__ ((target ("avx")))
void runAvx (const Lanes& lanes, int numLanes, const float* input, int count, float riseCoef, float fallCoef) noexcept
{
    const __m256 rise = _mm256_set1_ps (riseCoef);
    const __m256 fall = _mm256_set1_ps (fallCoef);
    int b = 0;
    for (; b + 32 <= numLanes; b += 32)
        runGroups<4> (lanes, b, input, count, rise, fall);
    switch ((numLanes - b) / 8)
    {
        case 3: runGroups<3> (lanes, b, input, count, rise, fall); break;
        case 2: runGroups<2> (lanes, b, input, count, rise, fall); break;
        case 1: runGroups<1> (lanes, b, input, count, rise, fall); break;
        default: break;
    }
}
} // namespace velmora::bandbank
#endif
