#include "engine/Crossover.h"
#include "engine/Svf.h"


namespace velmora
{
void GravityEngine::updateCrossover (float frequency) noexcept
{
    const float k = activeHorizonMode == crossover::band ? 1.0f : 1.4142135f;
    crossover = svf::coefficients (frequency, k, static_cast<float> (sampleRate));
}
} // namespace velmora
