/*
 * Computes, for drawing only, the gain in dB of a second-order filter prototype at one frequency.
 * It normalises `hz` to the clamped cutoff, picks the numerator by mode, squares the magnitude for
 * slope 1 and floors it at 0.0001 before the log.
 */
#include "editor/HorizonResponse.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
float horizonResponseDb (int mode, int slope, float horizonHz, float hz)
{
    const auto fc = std::clamp (horizonHz, 20.0f, 20000.0f);
    const auto k = mode == 2 ? 1.0f : 1.4142135f;
    const auto w = hz / fc;

    const auto numerator = mode == 0 ? 1.0f : (mode == 1 ? w * w : k * w);
    const auto oneMinusW2 = 1.0f - w * w;
    // At hz equal to the cutoff, w = 1 and the denominator is k, so mode 0 gives 1 / 1.414 =
    // 0.707, about -3 dB.
    auto magnitude = numerator / std::sqrt (k * k * w * w + oneMinusW2 * oneMinusW2);
    if (slope == 1)
        magnitude *= magnitude;

    const auto db = 20.0f * std::log10 (std::max (magnitude, 0.0001f));
    return std::clamp (db, -36.0f, 0.0f);
}
} // namespace velmora
