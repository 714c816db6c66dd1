#include "engine/GravityEngine.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

double clampDouble (double x, double lo, double hi) noexcept
{
    return x < lo ? lo : (x > hi ? hi : x);
}

float demodCoefficient (double frequency, double sampleRate) noexcept
{
    // The low-passes sit at half the frequency, within 8..80 Hz.
    const float h = std::clamp (0.5f * static_cast<float> (frequency), 8.0f, 80.0f);
    return static_cast<float> (1.0 - std::exp (-kTwoPi * h / sampleRate));
}
} // namespace

void GravityEngine::preparePhaseAlignCoefficients() noexcept
{
    const double analysisRate = sampleRate / 16.0;
    alignPhaseStep = kTwoPi / sampleRate;
    alignGateUpCoef = static_cast<float> (1.0 - std::exp (-1.0 / (analysisRate * 0.008)));
    alignGateDownCoef = static_cast<float> (1.0 - std::exp (-1.0 / (analysisRate * 0.06)));
    alignGuardRatio = powf (10.0f, -0.6f);
    alignPllCoef = static_cast<float> (1.0 - std::exp (-1.0 / (analysisRate * 0.15000000596046448)));
}

void GravityEngine::resetPhaseAlign() noexcept
{
    alignFreq = trackedFreq;
    alignScI1 = alignScQ1 = alignScI2 = alignScQ2 = 0.0f;
    alignMainI1 = alignMainQ1 = alignMainI2 = alignMainQ2 = 0.0f;
    alignPrevI = alignPrevQ = 0.0f;
    alignPrevAbove = false;
    alignGate = 0.0f;
    alignTargetMs = 0.0f;
    alignSumChangeDb = 0.0f;
    alignShiftSeconds = 0.0;
    alignRunning = false;
    alignOscPhase = 0.0;
    alignCountdown = 0;
    alignDemodCoef = demodCoefficient (alignFreq, sampleRate);
}

// The oscillator keeps running and the low-pass corner stays, so coming
// back into the mode continues smoothly from the tracked frequency.
void GravityEngine::leavePhaseAlign() noexcept
{
    alignScI1 = alignScQ1 = alignScI2 = alignScQ2 = 0.0f;
    alignMainI1 = alignMainQ1 = alignMainI2 = alignMainQ2 = 0.0f;
    alignGate = 0.0f;
    alignTargetMs = 0.0f;
    alignSumChangeDb = 0.0f;
    alignShiftSeconds = 0.0;
    alignPrevI = alignPrevQ = 0.0f;
    alignPrevAbove = false;
    alignRunning = false;
    alignFreq = trackedFreq;
}

void GravityEngine::updatePhaseAlign() noexcept
{
    const double mI = alignMainI2, mQ = alignMainQ2;
    const double sI = alignScI2, sQ = alignScQ2;

    const double u = 2.0 * std::sqrt (mI * mI + mQ * mQ);
    const bool above = 20.0 * std::log10 (u + 1e-9) > target.followThresh;

    // Nudge the demodulator toward the bass's real frequency from the main
    // phasor's rotation over the last 16 samples.
    if (above && alignPrevAbove)
    {
        const double pI = alignPrevI, pQ = alignPrevQ;
        const double rotation = std::atan2 (pI * mQ - pQ * mI, pI * mI + pQ * mQ);
        alignFreq += rotation / (100.53096491487338 / sampleRate) * alignPllCoef;
    }
    alignPrevI = static_cast<float> (mI);
    alignPrevQ = static_cast<float> (mQ);
    alignPrevAbove = above;

    const double tracked = trackedFreq;
    alignFreq = clampDouble (alignFreq, tracked * 0.8499999940395355, tracked * 1.1500000059604645);
    if (! std::isfinite (alignFreq))
        alignFreq = tracked;
    alignDemodCoef = demodCoefficient (alignFreq, sampleRate);

    // Phase of the kick relative to the bass.
    const double relative = std::atan2 (mI * sQ - mQ * sI, mI * sI + mQ * sQ);
    const double omega = kTwoPi * alignFreq;

    double phi;
    if (target.alignMode == 1)
        phi = kPi / 2.0;
    else if (target.alignMode == 2)
        phi = 0.0;
    else
    {
        phi = target.alignPhase * 0.017453292519943295;
        while (phi <= -kPi)
            phi += kTwoPi;
        while (phi > kPi)
            phi -= kTwoPi;
    }

    const double b = 2.0 * std::sqrt (sI * sI + sQ * sQ);
    const double overlap = 2.0 * b * u / (u * u + b * b + 1e-12);

    double shift, period;
    const double guard = 1.0 - static_cast<double> (alignGuardRatio);
    if (target.alignMode == 3 && target.alignGuard == 1 && overlap > guard && -std::cos (phi) * overlap > guard)
    {
        // Stop where the predicted sum is exactly 6 dB down.
        double angle = std::acos (std::clamp (-guard / overlap, -1.0, 1.0));
        if (phi < 0.0)
            angle = -angle;
        shift = (angle - relative) / omega;
        period = kTwoPi / omega;
    }
    else
    {
        shift = (phi - relative) / omega;
        // Quadrature accepts +90 and -90 degrees alike.
        period = (target.alignMode == 1 ? kPi : kTwoPi) / omega;
    }

    // Of all equivalent shifts take the one nearest the previous one; if
    // that leaves the usable range, the one nearest zero, folded into it.
    double chosen = shift + period * static_cast<double> (std::lround ((alignShiftSeconds - shift) / period));
    if (chosen < -0.016 || chosen > 0.028 || std::fabs (chosen) > 0.6000000014901161 * period)
    {
        chosen = shift + period * static_cast<double> (std::lround (-shift / period));
        if (chosen > 0.028)
            chosen -= period;
        if (chosen < -0.016)
            chosen += period;
    }
    alignShiftSeconds = chosen;

    float targetMs = static_cast<float> (chosen * 1000.0);
    if (std::isnan (targetMs))
        targetMs = 0.0f;
    targetMs = std::clamp (targetMs, -16.0f, 28.0f);

    // Both signals must be above the threshold; fully open 12 dB above it.
    const float weaker = static_cast<float> (std::min (u, b));
    const float gateTarget = std::clamp ((20.0f * log10f (weaker + 1e-9f) - target.followThresh) / 12.0f, 0.0f, 1.0f);
    alignGate += (gateTarget - alignGate) * (gateTarget > alignGate ? alignGateUpCoef : alignGateDownCoef);

    const double phaseAfterShift = static_cast<double> (springL.positionMs) * 0.001 * omega + relative;
    float sumChange = static_cast<float> (10.0 * std::log10 (std::max (1e-6, 1.0 + overlap * std::cos (phaseAfterShift)))) * alignGate;
    if (std::isnan (sumChange))
        sumChange = 0.0f;
    alignSumChangeDb = std::clamp (sumChange, -24.0f, 6.0f);
    alignTargetMs = targetMs;
}
} // namespace velmora
