#pragma once

#include "engine/DelayLines.h"
#include "engine/Lanes.h"
#include "engine/GravityEngine.h"
#include "engine/PhaseAlign.h"
#include "engine/Springs.h"

#if defined(__GNUC__) && defined(__x86_64__)
#define VELMORA_WIDE_SAMPLE_LOOPS 1
#else
#define VELMORA_WIDE_SAMPLE_LOOPS 0
#endif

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
    __m128 glideCoefs; // Mass, Pull and Mix, then the horizon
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
