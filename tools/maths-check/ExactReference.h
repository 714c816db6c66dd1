#pragma once

#include "UlpError.h"

namespace velmora::mathscheck
{
// The error recomputed with MPFR at 200 bits; returns the long double
// figure when the tool was built without MPFR.
double exactUlpError (Function f, float x, float result, double longDoubleError);

bool haveMpfr();
} // namespace velmora::mathscheck
