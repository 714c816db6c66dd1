#include "engine/BandBankAvx.h"

#if VELMORA_BAND_BANK_AVX
#include "engine/BandBankKernel.h"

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
    runLanes<8> (lanes, numLanes, input, count, riseCoef, fallCoef);
}
} // namespace velmora::bandbank
#endif
