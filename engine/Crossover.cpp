#include "engine/Crossover.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
void GravityEngine::updateCrossover (float frequency) noexcept
{
    const float k = activeHorizonMode == crossover::band ? 1.0f : 1.4142135f;
    crossover.k = k;
    const float srf = static_cast<float> (sampleRate);
    const float fc = std::min (srf * 0.45f, frequency);
    const float g = tanf (fc * 3.1415927f / srf);
    crossover.a1 = 1.0f / ((k + g) * g + 1.0f);
    crossover.a2 = crossover.a1 * g;
    crossover.a3 = crossover.a2 * g;
}
} // namespace velmora
