/*
 * Tests the engine's float functions (tanh, tan, log2, exp2, log10, pow10) and its double
 * functions (exp, log10, sin, cos, a combined sine and cosine of a phase, atan2, acos) against
 * higher-precision references. Float functions are reached through mathscheck::engineValue by a
 * Function tag and measured in ulps against mathscheck::referenceOf. Double functions are compared
 * with the long double C library functions through a local ulp measure. Bits move in and out of
 * floats with bitsOf and fromBits, so signs of zero and exact results are compared as patterns,
 * not as values.
 */
#include "UlpError.h"

#include "engine/Maths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

// The engine's own maths functions: a sample of all floats within an ulp of
// the true value (tools/maths-check covers every float), the rules for odd
// symmetry and special values, and known values to the bit.

namespace velmora
{
namespace
{
using mathscheck::Function;
using maths::detail::bitsOf;
using maths::detail::fromBits;

TEST (Maths, FloatFunctionsAreWithinAnUlpOnASampleOfAllFloats)
{
    // limit bounds the inputs tried: tan only below 2^20 in magnitude, the others at every finite
    // value. odd marks functions whose result for -x must be the result for x with its sign bit
    // flipped.
    struct Case { Function f; const char* name; bool odd; float limit; };
    const Case cases[] = {
        { Function::tanh, "tanh", true, INFINITY }, { Function::tan, "tan", true, 0x1p20f },
        { Function::log2, "log2", false, INFINITY }, { Function::exp2, "exp2", false, INFINITY },
        { Function::log10, "log10", false, INFINITY }, { Function::pow10, "pow10", false, INFINITY },
    };
    for (const auto& c : cases)
    {
        double largest = 0.0;
        uint32_t largestAt = 0;
        int notOdd = 0;
        // A stride of 16411 walks the 2^32 bit patterns in 261,713 steps, reaching every sign,
        // exponent range and the NaNs.
        for (uint64_t b = 0; b < (1ull << 32); b += 16411)
        {
            const float x = fromBits (static_cast<uint32_t> (b));
            // The comparison is false at or beyond the limit, so both infinities are skipped even
            // when the limit is INFINITY. It is also false for NaN, which the isnan test keeps in
            // the sample.
            if (! (std::fabs (x) < c.limit) && ! std::isnan (x))
                continue;
            const float y = mathscheck::engineValue (c.f, x);
            const double error = mathscheck::ulpError (y, mathscheck::referenceOf (c.f, x));
            if (error > largest)
            {
                largest = error;
                largestAt = static_cast<uint32_t> (b);
            }
            // Adds one for each non-NaN input whose negation does not give exactly the result with
            // its sign bit inverted. At x = 0 this requires -0 to map to -0.
            notOdd += c.odd && ! std::isnan (x) && bitsOf (mathscheck::engineValue (c.f, -x)) != (bitsOf (y) ^ 0x80000000u);
        }
        EXPECT_LE (largest, 1.0) << c.name << " at " << fromBits (largestAt);
        EXPECT_EQ (notOdd, 0) << c.name;
    }
}

TEST (Maths, TanhKeepsTheSignOfZeroSaturatesAndPassesNaN)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Zeros are compared as bit patterns because EXPECT_EQ on floats treats 0 and -0 as equal.
    // 0x80000000 is the sign bit alone, that is -0.
    EXPECT_EQ (bitsOf (maths::tanh (0.0f)), 0u);
    EXPECT_EQ (bitsOf (maths::tanh (-0.0f)), 0x80000000u);
    EXPECT_EQ (maths::tanh (inf), 1.0f);
    EXPECT_EQ (maths::tanh (-inf), -1.0f);
    // Large finite inputs, up to the largest float, must round to exactly ±1 and not one step
    // below.
    EXPECT_EQ (maths::tanh (1e30f), 1.0f);
    EXPECT_EQ (maths::tanh (-std::numeric_limits<float>::max()), -1.0f);
    EXPECT_TRUE (std::isnan (maths::tanh (std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE (std::isnan (maths::tanh (-std::numeric_limits<float>::quiet_NaN())));
    // For the smallest subnormal, the cubic term of tanh is far below half an ulp, so the
    // correctly rounded result is the input itself.
    const float tiny = std::numeric_limits<float>::denorm_min();
    EXPECT_EQ (maths::tanh (tiny), tiny);
    EXPECT_EQ (maths::tanh (-tiny), -tiny);
}

// Correctly rounded values (from 60-digit arithmetic), one or more on each
// path of each function; the engine's functions must give them to the bit on
// every machine and with every compiler.
TEST (Maths, KnownInputsGiveTheirExactBits)
{
    // Inputs and results are raw bit patterns, so decimal conversion cannot blur the comparison.
    struct Known { Function f; uint32_t x, expected; };
    const Known table[] = {
        { Function::tanh, 0x3727c5acu, 0x3727c5acu }, // tanh(9.99999975e-06) = 9.99999975e-06
        { Function::tanh, 0x3a83126fu, 0x3a83126cu }, // tanh(0.00100000005) = 0.000999999698
        { Function::tanh, 0x3dcccccdu, 0x3dcc1ebcu }, // tanh(0.100000001) = 0.0996679962
        { Function::tanh, 0x3e99999au, 0x3e9526eeu }, // tanh(0.300000012) = 0.291312635
        { Function::tanh, 0x3efffffdu, 0x3eec9a9cu }, // tanh(0.499999911) = 0.462117076
        { Function::tanh, 0x3f000000u, 0x3eec9a9fu }, // tanh(0.5) = 0.462117165
        { Function::tanh, 0x3f400000u, 0x3f22991fu }, // tanh(0.75) = 0.635148942
        { Function::tanh, 0x3f800000u, 0x3f42f7d6u }, // tanh(1) = 0.761594176
        { Function::tanh, 0x40200000u, 0x3f7c92c1u }, // tanh(2.5) = 0.986614287
        { Function::tanh, 0x40a00000u, 0x3f7ffa0du }, // tanh(5) = 0.999909222
        { Function::tanh, 0x410fd70au, 0x3f7fffffu }, // tanh(8.98999977) = 0.99999994
        { Function::tanh, 0x41100000u, 0x3f7fffffu }, // tanh(9) = 0.99999994
        { Function::tanh, 0x41a00000u, 0x3f800000u }, // tanh(20) = 1
        { Function::tanh, 0xbe99999au, 0xbe9526eeu }, // tanh(-0.300000012) = -0.291312635
        { Function::tanh, 0xc0400000u, 0xbf7ebbe9u }, // tanh(-3) = -0.995054781
        { Function::tan, 0x3a83126fu, 0x3a831272u }, // tan(0.00100000005) = 0.0010000004
        { Function::tan, 0x3dcccccdu, 0x3dcd7c44u }, // tan(0.100000001) = 0.100334674
        { Function::tan, 0x3f000000u, 0x3f0bda7bu }, // tan(0.5) = 0.546302497
        { Function::tan, 0x3f800000u, 0x3fc75923u }, // tan(1) = 1.55740774
        { Function::tan, 0x3fb4f4abu, 0x40ca0a3fu }, // tan(1.41371667) = 6.31375074
        { Function::tan, 0xbf333333u, 0xbf57a036u }, // tan(-0.699999988) = -0.842288375
        { Function::log2, 0x41a00000u, 0x408a4d3cu }, // log2(20) = 4.32192802
        { Function::log2, 0x425c0000u, 0x40b900e6u }, // log2(55) = 5.78135967
        { Function::log2, 0x447a0000u, 0x411f73dau }, // log2(1000) = 9.96578407
        { Function::log2, 0x469c4000u, 0x41649a78u }, // log2(20000) = 14.2877121
        { Function::log2, 0x3a83126fu, 0xc11f73dau }, // log2(0.00100000005) = -9.96578407
        { Function::exp2, 0x408a4d01u, 0x419fff33u }, // exp2(4.32189989) = 19.999609
        { Function::exp2, 0x40b900e7u, 0x425c0004u }, // exp2(5.78136015) = 55.0000153
        { Function::exp2, 0x41200000u, 0x44800000u }, // exp2(10) = 1024
        { Function::exp2, 0x41649a6bu, 0x469c3fa6u }, // exp2(14.2876997) = 19999.8242
        { Function::exp2, 0xc0600000u, 0x3db504f3u }, // exp2(-3.5) = 0.0883883461
        { Function::log10, 0x3089705fu, 0xc1100000u }, // log10(9.99999972e-10) = -9
        { Function::log10, 0x3f000000u, 0xbe9a209bu }, // log10(0.5) = -0.30103001
        { Function::log10, 0x40400000u, 0x3ef4493du }, // log10(3) = 0.477121264
        { Function::log10, 0x49742400u, 0x40c00000u }, // log10(1000000) = 6
        { Function::pow10, 0xc0900000u, 0x3804a2b3u }, // pow10(-4.5) = 3.16227779e-05
        { Function::pow10, 0xc0400000u, 0x3a83126fu }, // pow10(-3) = 0.00100000005
        { Function::pow10, 0xbfa00000u, 0x3d6655c3u }, // pow10(-1.25) = 0.0562341325
        { Function::pow10, 0x00000000u, 0x3f800000u }, // pow10(0) = 1
        { Function::pow10, 0x3f000000u, 0x404a62c2u }, // pow10(0.5) = 3.1622777
    };
    for (const auto& k : table)
        EXPECT_EQ (bitsOf (mathscheck::engineValue (k.f, fromBits (k.x))), k.expected) << int (k.f) << " of " << fromBits (k.x);
}

// The double functions behind the phase-align analysis, on random samples
// of their working ranges, against long double.
TEST (Maths, DoubleFunctionsAreWithinAFewUlps)
{
    // Measures error in units of the double spacing at the reference's magnitude. frexpl gives t =
    // m·2^e with m in [0.5, 1), so doubles there lie 2^(e-1-52) apart. For t = 1.0, e = 1 and the
    // unit is 2^-52. The max with -1022 holds the unit at 2^-1074 for subnormal magnitudes.
    const auto ulpError = [] (double result, long double t) {
        int exponent = 0;
        frexpl (fabsl (t), &exponent);
        return static_cast<double> (fabsl (static_cast<long double> (result) - t) / ldexpl (1.0L, std::max (exponent - 1, -1022) - 52));
    };
    // A fixed seed makes the generator's sequence repeat from run to run.
    std::mt19937_64 rng (5);
    const auto uniform = [&rng] (double lo, double hi) { return std::uniform_real_distribution<double> (lo, hi) (rng); };
    double exp = 0, log10 = 0, sine = 0, cosine = 0, angle = 0, arcCos = 0;
    double phaseSine = 0, phaseCosine = 0;
    for (int i = 0; i < 200000; ++i)
    {
        // ±700 stays inside the range where the double exponential is finite and normal; its top
        // is near 709.78.
        const double e = uniform (-700.0, 700.0);
        exp = std::max (exp, ulpError (maths::exp (e), expl (e)));
        // Taking exp2 of a uniform exponent gives each binade from 2^-1000 to 2^1000 an equal
        // share of samples. A uniform draw would put nearly all of them near the top.
        const double l = std::exp2 (uniform (-1000.0, 1000.0));
        log10 = std::max (log10, ulpError (maths::log10 (l), log10l (l)));
        const double phase = uniform (0.0, 6.3);
        sine = std::max (sine, ulpError (maths::sin (phase), sinl (phase)));
        cosine = std::max (cosine, ulpError (maths::cos (phase), cosl (phase)));
        // The oscillator's own form, also at its ends and near each step's
        // edge: its values go to float, so its error counts against 1.
        const double oscillatorPhases[] = { phase, std::nextafter (6.283185307179586, 0.0), 0.0,
                                            (std::floor (phase * 64.0 / 6.283185307179586) + 0.5) * (6.283185307179586 / 64.0) };
        for (const double p : oscillatorPhases)
        {
            const auto sc = maths::sinCosOfPhase (p);
            // Error here is absolute, in units of 2^-52, not relative to the result. Near a zero
            // of sine or cosine, a tiny absolute error is therefore not inflated into many ulps.
            phaseSine = std::max (phaseSine, static_cast<double> (fabsl (sc.sin - sinl (p)) / 0x1p-52L));
            phaseCosine = std::max (phaseCosine, static_cast<double> (fabsl (sc.cos - cosl (p)) / 0x1p-52L));
        }
        // Both coordinates span [-1, 1], so all four quadrants are sampled.
        const double y = uniform (-1.0, 1.0), x = uniform (-1.0, 1.0);
        angle = std::max (angle, ulpError (maths::atan2 (y, x), atan2l (y, x)));
        const double q = uniform (-1.0, 1.0);
        arcCos = std::max (arcCos, ulpError (maths::acos (q), acosl (q)));
    }
    EXPECT_LT (phaseSine, 2.0);
    EXPECT_LT (phaseCosine, 2.0);
    EXPECT_LT (exp, 2.0);
    EXPECT_LT (log10, 2.0);
    EXPECT_LT (sine, 2.0);
    EXPECT_LT (cosine, 2.0);
    EXPECT_LT (angle, 2.5);
    EXPECT_LT (arcCos, 2.5);

    // The C library's conventions at the edges.
    EXPECT_EQ (maths::atan2 (0.0, -0.0), maths::detail::kPiHi);
    // exp(-800) lies below the smallest subnormal double, near e^-744.4, so it must flush to 0.
    // 710 exceeds the overflow threshold near 709.78, so it must give infinity.
    EXPECT_EQ (maths::exp (-800.0), 0.0);
    EXPECT_EQ (maths::exp (710.0), INFINITY);
    // acos outside [-1, 1] has no real value and must give NaN. log10 of zero must give minus
    // infinity.
    EXPECT_TRUE (std::isnan (maths::acos (1.5)));
    EXPECT_EQ (maths::log10 (0.0), -INFINITY);
}
} // namespace
} // namespace velmora
