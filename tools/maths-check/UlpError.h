#pragma once

// How far a float result lies from the true value, in units in the last
// place of the float nearest the true value.

namespace velmora::mathscheck
{
enum class Function { tanh, tan, log2, exp2, log10, pow10 };

// The true value from long double arithmetic (64-bit significand).
long double referenceOf (Function f, float x);

// |result - truth| in float ulps; 0 when both are the same infinity or both
// NaN, infinite when only one of them is NaN or infinite.
double ulpError (float result, long double truth);

// True when the long double reference cannot tell whether the error is
// above or below `limit` (a result half an ulp away is a tie only to it).
bool tooCloseToCall (double error, double limit);

// The error recomputed with MPFR at 200 bits; returns the long double
// figure when the tool was built without MPFR.
double exactUlpError (Function f, float x, float result, double longDoubleError);

bool haveMpfr();
} // namespace velmora::mathscheck
