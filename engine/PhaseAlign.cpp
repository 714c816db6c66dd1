#include "engine/PhaseAlign.h"

namespace velmora
{
void PhaseAlign::prepareCoefficients (double rate) noexcept
{
    sampleRate = rate;
    const double analysisRate = rate / kControlTick;
    phaseStep = kTwoPi / rate;
    gateUpCoef = static_cast<float> (1.0 - maths::exp (-1.0 / (analysisRate * 0.008)));
    gateDownCoef = static_cast<float> (1.0 - maths::exp (-1.0 / (analysisRate * 0.06)));
    guardRatio = maths::pow10 (-0.6f);
    pllCoef = static_cast<float> (1.0 - maths::exp (-1.0 / (analysisRate * 0.15000000596046448)));
}

void PhaseAlign::reset (float trackedFreq) noexcept
{
    leave (trackedFreq);
    oscPhase = 0.0;
    countdown = 0;
    demodCoef = phasealign::demodCoefficient (freq, sampleRate);
}

void PhaseAlign::leave (float trackedFreq) noexcept
{
    demod1 = demod2 = _mm_setzero_ps();
    gate = targetMs = sumChangeDb = 0.0f;
    shiftSeconds = 0.0;
    prevI = prevQ = 0.0f;
    prevAbove = false;
    running = false;
    freq = trackedFreq;
}
} // namespace velmora
