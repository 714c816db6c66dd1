/*
 * Sets the rate-dependent coefficients and clears the analysis state. reset goes further than
 * leave: it also restarts the oscillator and the countdown. reset needs prepareCoefficients first,
 * because the demodulation coefficient it builds uses the stored rate.
 */
#include "engine/PhaseAlign.h"

#include "engine/OnePole.h"

namespace velmora
{
void PhaseAlign::prepareCoefficients (double rate) noexcept
{
    sampleRate = rate;
    // The gate and the phase-locked refinement update once per control tick, so their time
    // constants use the tick rate.
    const double analysisRate = rate / kControlTick;
    phaseStep = kTwoPi / rate;
    gateUpCoef = onepole::coefficient (0.008, analysisRate);
    gateDownCoef = onepole::coefficient (0.06, analysisRate);
    guardRatio = maths::pow10 (-0.6f);
    pllCoef = onepole::coefficient (0.15000000596046448, analysisRate);
}

void PhaseAlign::reset (float trackedFreq) noexcept
{
    leave (trackedFreq);
    oscPhase = 0.0;
    countdown = 0;
    // freq was just set to the tracked frequency by leave.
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
