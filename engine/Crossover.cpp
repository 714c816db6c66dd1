#include "engine/Crossover.h"

namespace velmora
{
// Clears both channels' stages and sets the cached key to all ones so that update() always
// computes fresh coefficients.
void Crossover::prepare (float rate, int32_t mode, int32_t slope, float frequency) noexcept
{
    sampleRate = rate;
    coefficientKey = ~0ull;
    for (int ch = 0; ch < 2; ++ch)
        stage1[ch] = stage2[ch] = {};
    latch (mode, slope);
    update (frequency);
}
} // namespace velmora
