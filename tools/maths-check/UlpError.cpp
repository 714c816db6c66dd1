#include "UlpError.h"

#include <cmath>
#include <limits>

#if VELMORA_WITH_MPFR
#include <mpfr.h>
#endif

namespace velmora::mathscheck
{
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

namespace
{
// The ulp of the float binade holding |truth| (the subnormal ulp below the
// normal range, the largest float's ulp beyond it).
long double floatUlpAt (long double truth)
{
    const long double a = fabsl (truth);
    int exponent = 0;
    frexpl (a, &exponent); // a = m 2^exponent, m in [0.5, 1)
    exponent = exponent - 1;
    if (exponent < -126)
        exponent = -126;
    if (exponent > 127)
        exponent = 127;
    return ldexpl (1.0L, exponent - 23);
}

double errorAgainst (float result, long double truth)
{
    if (std::isnan (truth) || std::isnan (result))
        return std::isnan (truth) && std::isnan (result) ? 0.0 : std::numeric_limits<double>::infinity();
    // A truth beyond the float range rounds to infinity.
    const float rounded = static_cast<float> (truth);
    if (std::isinf (result) || std::isinf (rounded))
        return result == rounded ? 0.0 : std::numeric_limits<double>::infinity();
    return static_cast<double> (fabsl (static_cast<long double> (result) - truth) / floatUlpAt (truth));
}
} // namespace

double ulpError (float result, long double truth)
{
    return errorAgainst (result, truth);
}

bool tooCloseToCall (double error, double limit)
{
    // long double carries 64 bits: 2^-40 of a float ulp is far beyond its
    // own rounding, so anything nearer than that needs more precision.
    return std::isfinite (error) && std::fabs (error - limit) < 0x1p-30;
}

bool haveMpfr()
{
    return VELMORA_WITH_MPFR + 0 != 0;
}

double exactUlpError (Function f, float x, float result, double longDoubleError)
{
#if VELMORA_WITH_MPFR
    mpfr_t in, out, diff, ulp;
    mpfr_inits2 (200, in, out, diff, ulp, static_cast<mpfr_ptr> (nullptr));
    mpfr_set_flt (in, x, MPFR_RNDN);
    switch (f)
    {
        case Function::tanh: mpfr_tanh (out, in, MPFR_RNDN); break;
        case Function::tan: mpfr_tan (out, in, MPFR_RNDN); break;
        case Function::log2: mpfr_log2 (out, in, MPFR_RNDN); break;
        case Function::exp2: mpfr_exp2 (out, in, MPFR_RNDN); break;
        case Function::log10: mpfr_log10 (out, in, MPFR_RNDN); break;
        case Function::pow10: mpfr_exp10 (out, in, MPFR_RNDN); break;
    }
    double error = longDoubleError;
    if (mpfr_number_p (out) && std::isfinite (result))
    {
        mpfr_set_flt (diff, result, MPFR_RNDN);
        mpfr_sub (diff, diff, out, MPFR_RNDN);
        mpfr_abs (diff, diff, MPFR_RNDN);
        mpfr_set_ld (ulp, floatUlpAt (mpfr_get_ld (out, MPFR_RNDN)), MPFR_RNDN);
        mpfr_div (diff, diff, ulp, MPFR_RNDN);
        error = mpfr_get_d (diff, MPFR_RNDN);
    }
    mpfr_clears (in, out, diff, ulp, static_cast<mpfr_ptr> (nullptr));
    return error;
#else
    (void) f;
    (void) x;
    (void) result;
    return longDoubleError;
#endif
}
} // namespace velmora::mathscheck
