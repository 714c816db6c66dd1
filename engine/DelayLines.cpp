/*
 * Each line holds two floats per slot, one for each channel. length must be a power of two for the
 * mask; 4096 gives a mask of 4095.
 */
#include "engine/DelayLines.h"

#include <algorithm>

namespace velmora
{
void DelayLines::prepare (int32_t length, int32_t latency)
{
    dry.assign (static_cast<size_t> (2 * length), 0.0f);
    band.assign (static_cast<size_t> (2 * length), 0.0f);
    mask = length - 1;
    latencySamples = latency;
    writePos = 0;
}

void DelayLines::clear() noexcept
{
    std::fill (dry.begin(), dry.end(), 0.0f);
    std::fill (band.begin(), band.end(), 0.0f);
    writePos = 0;
}
} // namespace velmora
