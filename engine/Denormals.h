#pragma once

#include "engine/EngineConstants.h"

#include <cmath>

namespace velmora
{
// Sets a recursive state that has decayed below the denormal floor to zero.
// Always stored, so loops over many states vectorise.
inline void flushTiny (float& x) noexcept
{
    x = std::fabs (x) < kDenormalFloor ? 0.0f : x;
}

template <typename... Floats>
inline void flushTiny (float& first, Floats&... rest) noexcept
{
    flushTiny (first);
    (flushTiny (rest), ...);
}
} // namespace velmora
