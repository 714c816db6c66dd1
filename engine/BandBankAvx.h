#pragma once

// An eight-lane (AVX) build of the band bank's batch, chosen at run time on
// processors that have AVX. It does exactly the four-lane version's
// operations, lane by lane, so the results are the same bits.

namespace velmora::bandbank
{
struct Lanes
{
    const float* a1;
    const float* a2;
    const float* a3;
    const float* k;
    float* ic1eq;
    float* ic2eq;
    float* env;
};

#if defined(__GNUC__) && defined(__x86_64__)
#define VELMORA_BAND_BANK_AVX 1
bool avxAvailable() noexcept;
// numLanes must be a multiple of 8.
void runAvx (const Lanes& lanes, int numLanes, const float* input, int count, float rise, float fall) noexcept;
#else
#define VELMORA_BAND_BANK_AVX 0
inline bool avxAvailable() noexcept { return false; }
#endif
} // namespace velmora::bandbank
