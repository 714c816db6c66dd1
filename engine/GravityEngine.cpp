/*
 * Chooses the AVX band-bank path once and starts every band with k = 1, zero a1..a3, and zeroed
 * state, envelope and bandLog2.
 */
#include "engine/GravityEngine.h"

#include "engine/BandBankAvx.h"

namespace velmora
{
GravityEngine::GravityEngine()
{
    bankUsesAvx = bandbank::avxAvailable();
    for (int b = 0; b < kMaxBands; ++b)
    {
        bandCoefs.a1[b] = 0.0f;
        bandCoefs.a2[b] = 0.0f;
        bandCoefs.a3[b] = 0.0f;
        bandCoefs.k[b] = 1.0f;
        bandStates.ic1eq[b] = 0.0f;
        bandStates.ic2eq[b] = 0.0f;
        bandEnv[b] = 0.0f;
        bandLog2[b] = 0.0f;
    }
}
} // namespace velmora
