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

// AVX only, not FMA: every product and sum stays its own rounding step.
__attribute__ ((target ("avx")))
void runAvx (const Lanes& lanes, int numLanes, const float* input, int count, float riseCoef, float fallCoef) noexcept
{
    const __m256 rise = _mm256_set1_ps (riseCoef);
    const __m256 fall = _mm256_set1_ps (fallCoef);
    const __m256 two = _mm256_set1_ps (2.0f);
    const __m256 magnitudeMask = _mm256_castsi256_ps (_mm256_set1_epi32 (0x7fffffff));
    for (int b = 0; b < numLanes; b += 8)
    {
        const __m256 a1 = _mm256_loadu_ps (lanes.a1 + b);
        const __m256 a2 = _mm256_loadu_ps (lanes.a2 + b);
        const __m256 a3 = _mm256_loadu_ps (lanes.a3 + b);
        const __m256 k = _mm256_loadu_ps (lanes.k + b);
        __m256 s1 = _mm256_loadu_ps (lanes.ic1eq + b);
        __m256 s2 = _mm256_loadu_ps (lanes.ic2eq + b);
        __m256 e = _mm256_loadu_ps (lanes.env + b);
        for (int t = 0; t < count; ++t)
        {
            const __m256 x = _mm256_set1_ps (input[t]);
            const __m256 xMinusS2 = _mm256_sub_ps (x, s2);
            const __m256 bp = _mm256_add_ps (_mm256_mul_ps (a1, s1), _mm256_mul_ps (a2, xMinusS2));
            const __m256 lp = _mm256_add_ps (_mm256_add_ps (_mm256_mul_ps (a2, s1), s2), _mm256_mul_ps (a3, xMinusS2));
            s1 = _mm256_sub_ps (_mm256_mul_ps (two, bp), s1);
            s2 = _mm256_sub_ps (_mm256_mul_ps (two, lp), s2);
            const __m256 m = _mm256_and_ps (_mm256_mul_ps (k, bp), magnitudeMask);
            const __m256 rising = _mm256_cmp_ps (m, e, _CMP_GT_OQ);
            const __m256 coef = _mm256_or_ps (_mm256_and_ps (rising, rise), _mm256_andnot_ps (rising, fall));
            e = _mm256_add_ps (e, _mm256_mul_ps (_mm256_sub_ps (m, e), coef));
        }
        _mm256_storeu_ps (lanes.ic1eq + b, s1);
        _mm256_storeu_ps (lanes.ic2eq + b, s2);
        _mm256_storeu_ps (lanes.env + b, e);
    }
}
} // namespace velmora::bandbank
#endif
