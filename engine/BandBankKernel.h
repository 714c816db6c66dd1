#pragma once

// The band bank's batch loop, written once for any vector width with the
// compiler's vector extensions (GCC and Clang); each build includes it
// under its own target attribute. Every lane does exactly the scalar
// filter's operations in the same order (no reassociation, no fused
// multiply-add), and the envelope's rise or fall is a per-lane select, so
// any width gives the very bits of running the bands one by one.

#include "engine/BandBankBuilds.h"
#include "engine/EngineConstants.h"

#include <cstring>

namespace velmora::bandbank
{
template <int Width> struct VectorOf;
template <> struct VectorOf<4>
{
    typedef float Float __attribute__ ((vector_size (16)));
    typedef int Bits __attribute__ ((vector_size (16)));
};
template <> struct VectorOf<8>
{
    typedef float Float __attribute__ ((vector_size (32)));
    typedef int Bits __attribute__ ((vector_size (32)));
};
template <> struct VectorOf<16>
{
    typedef float Float __attribute__ ((vector_size (64)));
    typedef int Bits __attribute__ ((vector_size (64)));
};

// `Groups` groups of `Width` lanes with their coefficients and states in
// registers. Each group's filter is a chain of dependent steps from sample
// to sample, so several groups in flight keep the processor busy while each
// chain waits.
template <int Width, int Groups>
struct LaneGroups
{
    using Vec = typename VectorOf<Width>::Float;
    using Bits = typename VectorOf<Width>::Bits;
    static constexpr auto bytes = sizeof (Vec);

    Vec rise, fall;
    Vec a1[Groups], a2[Groups], a3[Groups], k[Groups], s1[Groups], s2[Groups], e[Groups];

    __attribute__ ((always_inline)) inline void load (const Lanes& lanes, int firstLane, float riseCoef, float fallCoef) noexcept
    {
        rise = Vec {} + riseCoef;
        fall = Vec {} + fallCoef;
        for (int g = 0; g < Groups; ++g)
        {
            const int b = firstLane + Width * g;
            std::memcpy (&a1[g], lanes.a1 + b, bytes);
            std::memcpy (&a2[g], lanes.a2 + b, bytes);
            std::memcpy (&a3[g], lanes.a3 + b, bytes);
            std::memcpy (&k[g], lanes.k + b, bytes);
            std::memcpy (&s1[g], lanes.ic1eq + b, bytes);
            std::memcpy (&s2[g], lanes.ic2eq + b, bytes);
            std::memcpy (&e[g], lanes.env + b, bytes);
        }
    }

    // One input sample through every band of the groups.
    __attribute__ ((always_inline)) inline void step (float x) noexcept
    {
        for (int g = 0; g < Groups; ++g)
        {
            const Vec xMinusS2 = x - s2[g];
            const Vec bp = a1[g] * s1[g] + a2[g] * xMinusS2;
            const Vec lp = (a2[g] * s1[g] + s2[g]) + a3[g] * xMinusS2;
            s1[g] = 2.0f * bp - s1[g];
            s2[g] = 2.0f * lp - s2[g];
            const Vec m = (Vec) ((Bits) (k[g] * bp) & 0x7fffffff); // |k * bp|
            const Vec coef = m > e[g] ? rise : fall;
            e[g] = e[g] + (m - e[g]) * coef;
        }
    }

    // States and envelopes below the denormal floor become zero.
    __attribute__ ((always_inline)) inline void flush() noexcept
    {
        for (int g = 0; g < Groups; ++g)
        {
            flushTiny (s1[g]);
            flushTiny (s2[g]);
            flushTiny (e[g]);
        }
    }

    __attribute__ ((always_inline)) inline void store (const Lanes& lanes, int firstLane) const noexcept
    {
        for (int g = 0; g < Groups; ++g)
        {
            const int b = firstLane + Width * g;
            std::memcpy (lanes.ic1eq + b, &s1[g], bytes);
            std::memcpy (lanes.ic2eq + b, &s2[g], bytes);
            std::memcpy (lanes.env + b, &e[g], bytes);
        }
    }

private:
    __attribute__ ((always_inline)) static void flushTiny (Vec& v) noexcept
    {
        const Vec magnitude = (Vec) ((Bits) v & 0x7fffffff);
        v = (Vec) ((Bits) v & ~(magnitude < kDenormalFloor)); // NaN stays
    }
};

template <int Width, int Groups>
__attribute__ ((always_inline)) inline void runLaneGroups (const Lanes& lanes, int firstLane, const float* input, int count,
                                                           float riseCoef, float fallCoef) noexcept
{
    LaneGroups<Width, Groups> groups;
    groups.load (lanes, firstLane, riseCoef, fallCoef);
    for (int t = 0; t < count; ++t)
        groups.step (input[t]);
    groups.store (lanes, firstLane);
}

// All bands, rounded up to whole vectors (the spare lanes have zero
// coefficients and states, so they stay zero); up to four groups at once.
template <int Width>
__attribute__ ((always_inline)) inline void runLanes (const Lanes& lanes, int numBands, const float* input, int count,
                                                      float rise, float fall) noexcept
{
    const int numLanes = (numBands + Width - 1) / Width * Width;
    int b = 0;
    for (; b + 4 * Width <= numLanes; b += 4 * Width)
        runLaneGroups<Width, 4> (lanes, b, input, count, rise, fall);

    switch ((numLanes - b) / Width)
    {
        case 3: runLaneGroups<Width, 3> (lanes, b, input, count, rise, fall); break;
        case 2: runLaneGroups<Width, 2> (lanes, b, input, count, rise, fall); break;
        case 1: runLaneGroups<Width, 1> (lanes, b, input, count, rise, fall); break;
        default: break;
    }
}
} // namespace velmora::bandbank
