/*
 * Computes the engine's float results, their long double references and the distance between them
 * in float ulps, the measure the maths check reports. errorAgainst settles NaN and infinite cases
 * by agreement before scaling the absolute difference by floatUlpAt. tooCloseToCall marks the
 * errors that long double cannot settle.
 */
#include "UlpError.h"

#include "engine/Maths.h"

#include <cmath>
#include <limits>

namespace velmora::mathscheck
{
float engineValue (Function f, float x)
{
    switch (f)
    {
        case Function::tanh: return maths::tanh (x);
        case Function::tan: return maths::tan (x);
        case Function::log2: return maths::log2 (x);
        case Function::exp2: return maths::exp2 (x);
        case Function::log10: return maths::log10 (x);
        case Function::pow10: return maths::pow10 (x);
    }
    return 0.0f;
}

long double referenceOf (Function f, float x)
{
    const long double v = x;
    switch (f)
    {
        case Function::tanh: return tanhl (v);
        case Function::tan: return tanl (v);
        case Function::log2: return log2l (v);
        case Function::exp2: return exp2l (v);
        case Function::log10: return log10l (v);
        case Function::pow10: return powl (10.0L, v);
    }
    return 0.0L;
}

long double floatUlpAt (long double truth)
{
    const long double a = fabsl (truth);
    int exponent = 0;
    frexpl (a, &exponent); // a = m 2^exponent, m in [0.5, 1)
    // Shifts to m in [1, 2), where the float ulp is 2^(exponent - 23); for example truth 1.5 gives
    // frexpl exponent 1, then 0, and an ulp of 2^-23.
    exponent = exponent - 1;
    // Below 2^-126 floats are subnormal with the fixed ulp 2^-149; above 2^127 the largest float's
    // ulp, 2^104, is used.
    if (exponent < -126)
        exponent = -126;
    if (exponent > 127)
        exponent = 127;
    return ldexpl (1.0L, exponent - 23);
}

namespace
{
double errorAgainst (float result, long double truth)
{
    if (std::isnan (truth) || std::isnan (result))
        return std::isnan (truth) && std::isnan (result) ? 0.0 : std::numeric_limits<double>::infinity();
    // A truth beyond the float range rounds to infinity.
    const float rounded = static_cast<float> (truth);
    // When either side is infinite, only an exact match scores zero; for example an infinite
    // result against a truth that rounds to the largest float is infinitely wrong.
    if (std::isinf (result) || std::isinf (rounded))
        return result == rounded ? 0.0 : std::numeric_limits<double>::infinity();
    return static_cast<double> (fabsl (static_cast<long double> (result) - truth) / floatUlpAt (truth));
}
} // namespace

double ulpError (float result, long double truth)
{
    return errorAgainst (result, truth);
}

// A non-finite error is never too close to call, so it skips the MPFR recomputation.
bool tooCloseToCall (double error, double limit)
{
    // long double carries 64 bits: 2^-40 of a float ulp is far beyond its
    // own rounding, so anything nearer than that needs more precision.
    return std::isfinite (error) && std::fabs (error - limit) < 0x1p-30;
}

} // namespace velmora::mathscheck
