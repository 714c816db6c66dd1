#pragma once

#include "engine/DelayLines.h"
#include "engine/GravityEngine.h"
#include "engine/PhaseAlign.h"
#include "engine/Springs.h"

namespace velmora
{
// Everything one call of process() holds constant, worked out once for the
// sample loop.
struct BlockSetup
{
    float* const* main;
    const float* const* sidechain;
    int numSidechain; // 0 without a sidechain
    int numSamples;

    GravityEngine::Parameters target;
    float glideCoef, horizonGlideCoef;
    bool horizonModeChanged;
    bool horizonFollowsTrigger;
    float horizonMultiple;

    float invHitCount;
    float manualTargetLog2;
    PhaseAlign::Settings alignSettings;

    SpringMotion motionL, motionR;
    float dt;
    bool rightSteps, rightCopiesLeft;

    DelayLines::View lines;
    float latencyF, samplesPerMs;
};
} // namespace velmora
