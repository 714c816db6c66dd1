/*
 * Recomputes a float result's error in ulps against a 200-bit MPFR value when the tool is built
 * with MPFR, and otherwise returns the long double figure unchanged.
 */
#include "ExactReference.h"

#include <cmath>

#if VELMORA_WITH_MPFR
#include <mpfr.h>
#endif

namespace velmora::mathscheck
{
bool haveMpfr()
{
    // Adding 0 keeps this valid when the macro is defined as empty, which then counts as false.
    return VELMORA_WITH_MPFR + 0 != 0;
}

double exactUlpError (Function f, float x, float result, double longDoubleError)
{
#if VELMORA_WITH_MPFR
    mpfr_t in, out, diff, ulp;
    // 200 bits far exceed both float and long double precision, so the value rounded here stands
    // in as the exact one.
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
    // When the exact value is NaN or infinite, or the result is not finite, the long double figure
    // stands.
    if (mpfr_number_p (out) && std::isfinite (result))
    {
        mpfr_set_flt (diff, result, MPFR_RNDN);
        mpfr_sub (diff, diff, out, MPFR_RNDN);
        mpfr_abs (diff, diff, MPFR_RNDN);
        // The ulp is taken at the exact value, as ulpError takes it at the long double truth.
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
