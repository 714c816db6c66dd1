#pragma once

// The engine's own double-precision elementary functions. Only additions,
// multiplications, divisions and square roots (all correctly rounded by
// IEEE 754) and bit manipulation, written so that no compiler may reorder
// or fuse them (the engine builds without fast-math and without FMA
// contraction): the same bits on every machine, compiler and C library.
// Each is within about one unit in the last place of the true value;
// engine/Maths.h narrows them to float where the engine works in float.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <emmintrin.h>

#if defined(__GNUC__)
#define VELMORA_INLINE __attribute__ ((always_inline)) inline
#define VELMORA_INLINE_LAMBDA __attribute__ ((always_inline))
#else
#define VELMORA_INLINE inline
#define VELMORA_INLINE_LAMBDA
#endif

namespace velmora::maths::detail
{
// The same bits seen as another type of the same size.
template <typename To, typename From>
VELMORA_INLINE To bitCast (From from) noexcept
{
    static_assert (sizeof (To) == sizeof (From));
    To to;
    std::memcpy (&to, &from, sizeof to);
    return to;
}

VELMORA_INLINE uint64_t bitsOf (double x) noexcept { return bitCast<uint64_t> (x); }
VELMORA_INLINE uint32_t bitsOf (float x) noexcept { return bitCast<uint32_t> (x); }
// A double from 64 bits, a float from 32.
template <typename Bits>
VELMORA_INLINE auto fromBits (Bits bits) noexcept
{
    static_assert (sizeof (Bits) == 8 || sizeof (Bits) == 4);
    if constexpr (sizeof (Bits) == 8)
        return bitCast<double> (bits);
    else
        return bitCast<float> (bits);
}

VELMORA_INLINE double absolute (double x) noexcept
{
    return fromBits (bitsOf (x) & 0x7fffffffffffffffull);
}

VELMORA_INLINE bool signBit (double x) noexcept
{
    return (bitsOf (x) >> 63) != 0;
}

// Nearest integer of |x| < 2^51, as a double: adding and removing 1.5 * 2^52
// rounds away the fraction (ties to even).
VELMORA_INLINE double nearestInteger (double x) noexcept
{
    constexpr double shifter = 0x1.8p52;
    return (x + shifter) - shifter;
}

// ln 2 split so that k * kLn2Hi is exact for |k| < 2^11.
constexpr double kLn2Hi = 0x1.62e42fefa3800p-1;
constexpr double kLn2Lo = 0x1.ef35793c76730p-45;
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
constexpr double kLn10 = 0x1.26bb1bbb55516p+1;
constexpr double kInvLn10 = 0x1.bcb7b1526e50ep-2;

// x * 2^k for a y near 1, also when the result is subnormal or k is 1024.
VELMORA_INLINE double scaleByPowerOfTwo (double y, int k) noexcept
{
    if (k > -1022 && k < 1024)
        return y * fromBits (static_cast<uint64_t> (k + 1023) << 52);
    const int half = k / 2;
    return y * fromBits (static_cast<uint64_t> (half + 1023) << 52)
             * fromBits (static_cast<uint64_t> (k - half + 1023) << 52);
}

// e^r - 1 for |r| <= ln2 / 2: its Taylor series to r^13, by Estrin's scheme.
VELMORA_INLINE double expMinusOneNearZero (double r) noexcept
{
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double a0 = 1.0 + r * (1.0 / 2.0);
    const double a1 = 1.0 / 6.0 + r * (1.0 / 24.0);
    const double a2 = 1.0 / 120.0 + r * (1.0 / 720.0);
    const double a3 = 1.0 / 5040.0 + r * (1.0 / 40320.0);
    const double a4 = 1.0 / 362880.0 + r * (1.0 / 3628800.0);
    const double a5 = 1.0 / 39916800.0 + r * (1.0 / 479001600.0);
    const double a6 = 1.0 / 6227020800.0;
    const double b0 = a0 + r2 * a1;
    const double b1 = a2 + r2 * a3;
    const double b2 = a4 + r2 * a5;
    const double c0 = b0 + r4 * b1;
    const double c1 = b2 + r4 * a6;
    return r * (c0 + (r4 * r4) * c1);
}

VELMORA_INLINE double exp (double x) noexcept
{
    if (! (x < 709.782712893384)) // also NaN
        return x + std::numeric_limits<double>::infinity();
    if (x < -745.2)
        return 0.0;
    const double k = nearestInteger (x * kInvLn2);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;
    return scaleByPowerOfTwo (1.0 + expMinusOneNearZero (r), static_cast<int> (k));
}

// Natural logarithm: x = 2^e * m with m in [sqrt 1/2, sqrt 2], and
// log m = 2 atanh s with s = (m - 1) / (m + 1), written as f - s (f - R) with
// f = m - 1 (exact) so that the rounding of s only touches a small term.
VELMORA_INLINE double log (double x) noexcept
{
    if (! (x > 0.0))
        return x == 0.0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    if (x == std::numeric_limits<double>::infinity())
        return x;
    int e = 0;
    if (x < 0x1p-1022)
    {
        x *= 0x1p54;
        e = -54;
    }
    const uint64_t bits = bitsOf (x);
    e += static_cast<int> (bits >> 52) - 1023;
    double m = fromBits ((bits & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
    if (m > 0x1.6a09e667f3bcdp+0)
    {
        m *= 0.5;
        ++e;
    }
    const double f = m - 1.0;
    const double s = f / (2.0 + f);
    const double z = s * s;
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double a0 = 2.0 / 3.0 + z * (2.0 / 5.0);
    const double a1 = 2.0 / 7.0 + z * (2.0 / 9.0);
    const double a2 = 2.0 / 11.0 + z * (2.0 / 13.0);
    const double a3 = 2.0 / 15.0 + z * (2.0 / 17.0);
    const double a4 = 2.0 / 19.0 + z * (2.0 / 21.0);
    const double a5 = 2.0 / 23.0;
    const double series = z * ((a0 + z2 * a1) + z4 * ((a2 + z2 * a3) + z4 * (a4 + z2 * a5)));
    const double logM = f - s * (f - series);
    const double ed = static_cast<double> (e);
    return ed * kLn2Hi + (ed * kLn2Lo + logM);
}

struct SinCos
{
    double sin, cos;
};

// Sine and cosine of |x| < 2^20 * pi / 2: reduced by multiples of pi / 2 (in
// three parts, each product exact) to |r| <= pi / 4, then their Taylor series
// to r^15 and r^16 by Estrin's scheme.
VELMORA_INLINE SinCos sinCos (double x) noexcept
{
    if (! (absolute (x) < 0x1p20))
        return { x - x, x - x }; // NaN; the engine never passes such angles
    if (absolute (x) < 0x1p-27)
        return { x, 1.0 }; // rounded, x^3 / 6 and x^2 / 2 vanish (and -0 stays -0)
    const double k = nearestInteger (x * 0x1.45f306dc9c883p-1);
    const double r = ((x - k * 0x1.921fb54400000p+0) - k * 0x1.0b4611a600000p-34) - k * 0x1.3198a2e037073p-69;
    const double z = r * r;
    const double z2 = z * z;
    const double z4 = z2 * z2;
    // The sine's and the cosine's series side by side in the two lanes of a
    // register, each lane with exactly the operations of its scalar form.
    const __m128d zz = _mm_set1_pd (z), zz2 = _mm_set1_pd (z2), zz4 = _mm_set1_pd (z4);
    const auto pair = [] (double forSine, double forCosine) VELMORA_INLINE_LAMBDA { return _mm_setr_pd (forSine, forCosine); };
    const __m128d t0 = _mm_add_pd (pair (-1.0 / 6.0, 1.0 / 24.0), _mm_mul_pd (zz, pair (1.0 / 120.0, -1.0 / 720.0)));
    const __m128d t1 = _mm_add_pd (pair (-1.0 / 5040.0, 1.0 / 40320.0), _mm_mul_pd (zz, pair (1.0 / 362880.0, -1.0 / 3628800.0)));
    const __m128d t2 = _mm_add_pd (pair (-1.0 / 39916800.0, 1.0 / 479001600.0), _mm_mul_pd (zz, pair (1.0 / 6227020800.0, -1.0 / 87178291200.0)));
    const __m128d t3 = pair (-1.0 / 1307674368000.0, 1.0 / 20922789888000.0);
    const __m128d series = _mm_add_pd (_mm_add_pd (t0, _mm_mul_pd (zz2, t1)), _mm_mul_pd (zz4, _mm_add_pd (t2, _mm_mul_pd (zz2, t3))));
    const double sine = r + (r * z) * _mm_cvtsd_f64 (series);
    const double cosine = 1.0 - (0.5 * z - z2 * _mm_cvtsd_f64 (_mm_unpackhi_pd (series, series)));
    switch (static_cast<int64_t> (k) & 3)
    {
        case 0: return { sine, cosine };
        case 1: return { cosine, -sine };
        case 2: return { -sine, -cosine };
        default: return { -cosine, sine };
    }
}

// atan t for 0 <= t <= 1: t is brought next to the nearest c = j / 8 with
// atan t = atan c + atan ((t - c) / (1 + t c)), |u| <= 1 / 16, and atan u is
// its Taylor series to u^15.
VELMORA_INLINE double atanOfUnitRatio (double t) noexcept
{
    static constexpr double atanHi[] = { 0.0,
                                         0x1.fd5ba9aac2f6ep-4, 0x1.f5b75f92c80ddp-3, 0x1.6f61941e4def1p-2,
                                         0x1.dac670561bb4fp-2, 0x1.1e00babdefeb4p-1, 0x1.4978fa3269ee1p-1,
                                         0x1.700a7c5784634p-1, 0x1.921fb54442d18p-1 };
    static constexpr double atanLo[] = { 0.0,
                                         -0x1.cd37686760c17p-59, 0x1.8ab6e3cf7afbdp-57, -0x1.c63aae6f6e918p-56,
                                         0x1.a2b7f222f65e2p-56, -0x1.928df287a668fp-58, 0x1.2419a87f2a458p-56,
                                         -0x1.8c34d25aadef6p-56, 0x1.1a62633145c07p-55 };
    const int j = static_cast<int> (t * 8.0 + 0.5);
    const double c = static_cast<double> (j) * 0.125;
    const double u = (t - c) / (1.0 + t * c);
    const double z = u * u;
    const double z2 = z * z;
    const double a0 = -1.0 / 3.0 + z * (1.0 / 5.0);
    const double a1 = -1.0 / 7.0 + z * (1.0 / 9.0);
    const double a2 = -1.0 / 11.0 + z * (1.0 / 13.0);
    const double a3 = -1.0 / 15.0;
    const double atanU = u + (u * z) * ((a0 + z2 * a1) + (z2 * z2) * (a2 + z2 * a3));
    return atanHi[j] + (atanLo[j] + atanU);
}

constexpr double kPiHi = 0x1.921fb54442d18p+1, kPiLo = 0x1.1a62633145c07p-53;
constexpr double kHalfPiHi = 0x1.921fb54442d18p+0, kHalfPiLo = 0x1.1a62633145c07p-54;

// The angle of the point (x, y), with the C library's conventions for
// zeros, infinities and NaN.
VELMORA_INLINE double atan2 (double y, double x) noexcept
{
    if (x != x || y != y)
        return x + y;
    const double ax = absolute (x), ay = absolute (y);
    constexpr double inf = std::numeric_limits<double>::infinity();
    double angle;
    if (ay == 0.0 && ax == 0.0)
        angle = signBit (x) ? kPiHi : 0.0;
    else if (ax == inf && ay == inf)
        angle = signBit (x) ? 3.0 * (kPiHi * 0.25) : kPiHi * 0.25;
    else if (ay >= ax)
    {
        // At and above the diagonal: pi/2 - atan (x / y), mirrored for x < 0.
        const double fromAxis = atanOfUnitRatio (ax / ay);
        angle = kHalfPiHi - (fromAxis - kHalfPiLo);
        if (signBit (x))
            angle = kPiHi - (angle - kPiLo);
    }
    else
    {
        angle = atanOfUnitRatio (ay / ax);
        if (signBit (x))
            angle = kPiHi - (angle - kPiLo);
    }
    return signBit (y) ? -angle : angle;
}

VELMORA_INLINE double acos (double q) noexcept
{
    if (! (absolute (q) <= 1.0))
        return std::numeric_limits<double>::quiet_NaN();
    // The square root is correctly rounded by IEEE 754 on every machine.
    return atan2 (std::sqrt ((1.0 - q) * (1.0 + q)), q);
}
} // namespace velmora::maths::detail
