#pragma once

// The maths functions the engine calls while it processes (and when it
// prepares, where the same function is needed). They are the engine's own,
// so the output is the same bits on every machine, compiler and C library:
// the C library's functions round some results differently from one version
// to the next.
//
// A test build (VELMORA_ENGINE_MATHS_SWITCH) can swap the C library's
// functions back in at run time, to prove that the engine does exactly what
// it did with them, bit for bit.

#include "engine/MathsDouble.h"
#include "engine/PhaseSinCos.h"

#include <cmath>

namespace velmora::maths
{
#if VELMORA_ENGINE_MATHS_SWITCH
extern bool useLibrary;
#define VELMORA_LIBRARY_MATHS(call) \
    if (useLibrary)                 \
    return call
#else
#define VELMORA_LIBRARY_MATHS(call)
#endif

namespace detail
{
// tanh of 0.5 <= a < 9.25 in double, from e^-2a; rounded to float it is within
// an ulp.
VELMORA_INLINE float tanhOfMidRange (float a) noexcept
{
    const double e = exp (-2.0 * static_cast<double> (a));
    return static_cast<float> ((1.0 - e) / (1.0 + e));
}
} // namespace detail

// Hyperbolic tangent, within one ulp of the true value for every float: odd
// to the bit, NaN stays NaN, +-inf gives +-1 and zeros keep their sign.
// Below 0.5 in magnitude (nearly every call from the springs) it is an odd
// polynomial in float, x + x^3 P(x^2), P a near-minimax fit of degree 4 on
// [0, 0.25] (Chebyshev, with mpmath; see tools/maths-check); beyond 9.25
// the result rounds to 1.
VELMORA_INLINE float tanh (float x) noexcept
{
    VELMORA_LIBRARY_MATHS (::tanhf (x));
    const float a = detail::fromBits (detail::bitsOf (x) & 0x7fffffffu);
    if (a < 0.5f)
    {
        if (a < 0x1p-12f)
            return x; // x^3 / 3 is below a third of an ulp (and -0 stays -0)
        const float s = x * x;
        const float s2 = s * s;
        const float x3 = x * s;
        const float low = -0x1.555554p-2f + s * 0x1.111080p-3f;
        const float high = (-0x1.b9d2aep-5f + s * 0x1.5fc692p-6f) + s2 * -0x1.c7033cp-8f;
        return x + (x3 * low + (x3 * s2) * high);
    }
    const uint32_t sign = detail::bitsOf (x) & 0x80000000u;
    if (a < 9.25f)
        return detail::fromBits (detail::bitsOf (detail::tanhOfMidRange (a)) | sign);
    if (a == a)
        return detail::fromBits (0x3f800000u | sign);
    return x + x; // NaN
}

// Tangent (the filters' frequency warping), within an ulp; accurate for
// |x| < 2^20.
VELMORA_INLINE float tan (float x) noexcept
{
    VELMORA_LIBRARY_MATHS (::tanf (x));
    const auto sc = detail::sinCos (static_cast<double> (x));
    return static_cast<float> (sc.sin / sc.cos);
}

VELMORA_INLINE float log2 (float x) noexcept
{
    VELMORA_LIBRARY_MATHS (::log2f (x));
    return static_cast<float> (detail::log (static_cast<double> (x)) * detail::kInvLn2);
}

VELMORA_INLINE float exp2 (float x) noexcept
{
    VELMORA_LIBRARY_MATHS (::exp2f (x));
    return static_cast<float> (detail::exp (static_cast<double> (x) * detail::kLn2));
}

VELMORA_INLINE float log10 (float x) noexcept
{
    VELMORA_LIBRARY_MATHS (::log10f (x));
    return static_cast<float> (detail::log (static_cast<double> (x)) * detail::kInvLn10);
}

// 10 to the power x.
VELMORA_INLINE float pow10 (float x) noexcept
{
    VELMORA_LIBRARY_MATHS (::powf (10.0f, x));
    return static_cast<float> (detail::exp (static_cast<double> (x) * detail::kLn10));
}

VELMORA_INLINE double exp (double x) noexcept
{
    VELMORA_LIBRARY_MATHS (std::exp (x));
    return detail::exp (x);
}

VELMORA_INLINE double log10 (double x) noexcept
{
    VELMORA_LIBRARY_MATHS (std::log10 (x));
    return detail::log (x) * detail::kInvLn10;
}

VELMORA_INLINE double cos (double x) noexcept
{
    VELMORA_LIBRARY_MATHS (std::cos (x));
    return detail::sinCos (x).cos;
}

VELMORA_INLINE double sin (double x) noexcept
{
    VELMORA_LIBRARY_MATHS (std::sin (x));
    return detail::sinCos (x).sin;
}

// Both of an oscillator's phase, 0 <= x < 2 pi: cheaper, to a few ulp.
VELMORA_INLINE detail::SinCos sinCosOfPhase (double x) noexcept
{
    VELMORA_LIBRARY_MATHS ((detail::SinCos { std::sin (x), std::cos (x) }));
    return detail::sinCosOfPhase (x);
}

VELMORA_INLINE double atan2 (double y, double x) noexcept
{
    VELMORA_LIBRARY_MATHS (std::atan2 (y, x));
    return detail::atan2 (y, x);
}

VELMORA_INLINE double acos (double x) noexcept
{
    VELMORA_LIBRARY_MATHS (std::acos (x));
    return detail::acos (x);
}

#undef VELMORA_LIBRARY_MATHS
} // namespace velmora::maths
