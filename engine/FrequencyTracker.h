#pragma once

// Third-octave band bank of the Auto-Track frequency tracker; included by
// Process.cpp only. Nothing reads the bank between the tracker's 16-sample
// ticks and the denormal flushes, so its samples are queued and run in a
// batch just before either (and at the end of each block). The bands run
// side by side in vector lanes; each lane does exactly the scalar filter's
// operations in the same order (no reassociation, no fused multiply-add),
// and the envelope's rise or fall is a per-lane select, so the results are
// bit-identical to running the bands one by one, sample by sample.

#include "engine/BandBankKernel.h"
#include "engine/GravityEngine.h"

#include <cmath>

namespace velmora
{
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

#if VELMORA_BAND_BANK_VECTORS
    const bandbank::Lanes lanes { bandCoefs.a1, bandCoefs.a2, bandCoefs.a3, bandCoefs.k, ic1eq, ic2eq, env };
#if VELMORA_BAND_BANK_AVX
    if (bankUsesAvx)
    {
        bandbank::runAvx (lanes, (numBands + 7) & ~7, input, count, bandRiseCoef, bandFallCoef);
        return;
    }
#endif
    bandbank::runLanes<4> (lanes, numLanes, input, count, bandRiseCoef, bandFallCoef);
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
