#include "engine/BandBankKernel.h"

namespace velmora::bandbank
{
void runFourLanes (const Lanes& lanes, int numBands, const float* input, int count, float rise, float fall) noexcept
{
    runLanes<4> (lanes, numBands, input, count, rise, fall);
}

#if VELMORA_BAND_BANK_X86
// AVX only, not FMA: every product and sum stays its own rounding step.
__attribute__ ((target ("avx")))
void runEightLanesAvx (const Lanes& lanes, int numBands, const float* input, int count, float rise, float fall) noexcept
{
    runLanes<8> (lanes, numBands, input, count, rise, fall);
}

// The engine builds without FMA contraction, so AVX-512's fused
// multiply-adds are never used here either.
__attribute__ ((target ("avx512f")))
void runSixteenLanesAvx512 (const Lanes& lanes, int numBands, const float* input, int count, float rise, float fall) noexcept
{
    runLanes<16> (lanes, numBands, input, count, rise, fall);
}
#endif

Build widestBuild() noexcept
{
#if VELMORA_BAND_BANK_X86
    __builtin_cpu_init();
    if (__builtin_cpu_supports ("avx512f"))
        return Build::avx512;
    if (__builtin_cpu_supports ("avx"))
        return Build::avx;
#endif
    return Build::fourLanes;
}

Run runFor (Build build) noexcept
{
#if VELMORA_BAND_BANK_X86
    if (build == Build::avx512)
        return runSixteenLanesAvx512;
    if (build == Build::avx)
        return runEightLanesAvx;
#endif
    (void) build;
    return runFourLanes;
}
} // namespace velmora::bandbank
