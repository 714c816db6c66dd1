#pragma once

// Per-sample Follow detector; included by Process.cpp only so it folds into
// the sample loop. The 16-sample tick and the coefficients live in
// FollowDetector.cpp.

#include "engine/FrequencyTracker.h"
#include "engine/GravityEngine.h"
#include "engine/OnePole.h"
#include "engine/Svf.h"

#include <cmath>

namespace velmora
{
inline float GravityEngine::processFollowDetector (float x) noexcept
{
    const float k = triggerCoefs.k;
    const float b = k * svf::step (triggerStage1, triggerCoefs, x).y1;
    const float m = std::fabs (k * svf::step (triggerStage2, triggerCoefs, b).y1);
    onepole::follow (followFastEnv, m, followFastRiseCoef, followReleaseCoef);
    onepole::follow (followSlowEnv, m, followSlowRiseCoef, followSlowFallCoef);

    // The bank listens to the raw trigger, not to the band it steers.
    if (target.freqSource == 1)
        processBandBank (x);

    if (--followTickCountdown <= 0)
    {
        runBandBank();
        runFollowTick();
    }

    followOut += (followRaw - followOut) * followOutCoef;
    detectorValue = followOut;
    return followOut;
}
} // namespace velmora
