#pragma once

// Per-sample quadrature demodulation of the phase-align analysis; included
// by Process.cpp only. The 16-sample analysis lives in PhaseAlign.cpp.

#include "engine/GravityEngine.h"

#include <cmath>

namespace velmora
{
inline void GravityEngine::demodulatePhaseAlign (float a, float m) noexcept
{
    if (! alignRunning)
    {
        alignPrevAbove = false;
        alignFreq = trackedFreq;
    }

    alignOscPhase = alignFreq * alignPhaseStep + alignOscPhase;
    if (alignOscPhase >= 6.283185307179586)
        alignOscPhase -= 6.283185307179586;
    const float c = static_cast<float> (std::cos (alignOscPhase));
    const float s = static_cast<float> (std::sin (alignOscPhase));

    --alignCountdown;

    // Two cascaded low-passes per component remove the 2f image.
    const float k = alignDemodCoef;
    alignScI1 += (c * a - alignScI1) * k;
    alignScQ1 += (-a * s - alignScQ1) * k;
    alignScI2 += (alignScI1 - alignScI2) * k;
    alignScQ2 += (alignScQ1 - alignScQ2) * k;
    alignMainI1 += (c * m - alignMainI1) * k;
    alignMainQ1 += (-m * s - alignMainQ1) * k;
    alignMainI2 += (alignMainI1 - alignMainI2) * k;
    alignMainQ2 += (alignMainQ1 - alignMainQ2) * k;

    if (alignCountdown <= 0)
    {
        alignCountdown = 16;
        updatePhaseAlign();
    }

    detectorValue = alignGate;
    alignRunning = true;
}
} // namespace velmora
