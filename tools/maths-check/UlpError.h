#pragma once

// How far a float result lies from the true value, in units in the last
// place of the float nearest the true value.

namespace velmora::mathscheck
{
enum class Function { tanh, tan, log2, exp2, log10, pow10 };

// The engine's own result.
float engineValue (Function f, float x);

// The true value from long double arithmetic (64-bit significand).
long double referenceOf (Function f, float x);

// The ulp of the float binade holding |truth| (the subnormal ulp below the
// normal range, the largest float's ulp beyond it).
long double floatUlpAt (long double truth);

// |result - truth| in float ulps; 0 when both are the same infinity or both
// NaN, infinite when only one of them is NaN or infinite.
double ulpError (float result, long double truth);

// True when the long double reference cannot tell whether the error is
// above or below `limit` (a result half an ulp away is a tie only to it).
bool tooCloseToCall (double error, double limit);
} // namespace velmora::mathscheck
