#pragma once

// The band bank's batch loop comes in several vector widths; each build
// does exactly the same operations lane by lane, so they all give the same
// bits, and the widest the processor has is chosen at run time.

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

// Runs `count` queued input samples through `numBands` bands.
using Run = void (*) (const Lanes& lanes, int numBands, const float* input, int count, float rise, float fall);

// Four lanes with SSE2 (every x86-64 processor) or the compiler's generic
// vectors elsewhere.
void runFourLanes (const Lanes&, int numBands, const float* input, int count, float rise, float fall) noexcept;

#if defined(__GNUC__) && defined(__x86_64__)
#define VELMORA_BAND_BANK_X86 1
// Eight lanes with AVX (16 vector registers).
void runEightLanesAvx (const Lanes&, int numBands, const float* input, int count, float rise, float fall) noexcept;
// Sixteen lanes with AVX-512: a 30-band bank in two groups.
void runSixteenLanesAvx512 (const Lanes&, int numBands, const float* input, int count, float rise, float fall) noexcept;
#else
#define VELMORA_BAND_BANK_X86 0
#endif

enum class Build { fourLanes, avx, avx512 };

// The widest build this processor runs.
Build widestBuild() noexcept;
Run runFor (Build build) noexcept;
} // namespace velmora::bandbank
