#pragma once

#include "engine/GravityEngine.h"

#include <cstddef>

namespace velmora
{
// Test-only window onto the engine's internals, for checks that cannot be
// made from the outside (derived coefficients, counters, detector states).
struct GravityEngineProbe
{
    using Engine = GravityEngine;

    static const Engine::Parameters& target (const Engine& e) { return e.target; }
    static Engine::Parameters& current (Engine& e) { return e.current; }
    static double sampleRate (const Engine& e) { return e.sampleRate; }
    static int delayMask (const Engine& e) { return e.delayMask; }
    static int numChannels (const Engine& e) { return e.numChannels; }
    static int numBands (const Engine& e) { return e.numBands; }
    static float bandLog2 (const Engine& e, int b) { return e.bandLog2[b]; }
    static float bandEnv (const Engine& e, int b) { return e.bandEnv[b]; }
    static std::size_t delayLineSize (const Engine& e, int ch) { return e.channels[ch].dryLine.size(); }

    static int hitHoldSamples (const Engine& e) { return e.hitHoldSamples; }
    static int hitRearmSamples (const Engine& e) { return e.hitRearmSamples; }
    static int hitRetriggerSamples (const Engine& e) { return e.hitRetriggerSamples; }
    static bool hitArmed (const Engine& e) { return e.hitArmed; }

    static float followReleaseCoef (const Engine& e) { return e.followReleaseCoef; }
    static int trackHoldSamples (const Engine& e) { return e.trackHoldSamples; }
    static float trackThreshold (const Engine& e) { return e.trackThreshold; }
    static int trackBand (const Engine& e) { return e.trackBand; }
    static float trackLog2 (const Engine& e) { return e.trackLog2; }
    static float minAttackRate (const Engine& e) { return e.minAttackRate; }
    static float returnDamping (const Engine& e) { return e.returnDamping; }
    static float springRateL (const Engine& e) { return e.springRateL; }
    static float springRateR (const Engine& e) { return e.springRateR; }
    static float alignAttackRate (const Engine& e) { return e.alignAttackRate; }
    static float alignGuardRatio (const Engine& e) { return e.alignGuardRatio; }
    static Engine::SvfCoefficients crossover (const Engine& e) { return e.crossover; }
    static Engine::SpringState springL (const Engine& e) { return e.springL; }
    static Engine::SpringState springR (const Engine& e) { return e.springR; }
    static float detectorValue (const Engine& e) { return e.detectorValue; }
    static Engine::SvfState stage1 (const Engine& e, int ch) { return e.channels[ch].stage1; }
    static Engine::SvfState stage2 (const Engine& e, int ch) { return e.channels[ch].stage2; }
    // The delay lines: the slot the next sample will be written to, and the
    // stored cleaned input (dry) and crossover band of a slot.
    static int writePos (const Engine& e) { return e.writePos; }
    static float drySample (const Engine& e, int ch, int slot) { return e.channels[ch].dryLine[size_t (slot)]; }
    static float bandSample (const Engine& e, int ch, int slot) { return e.channels[ch].bandLine[size_t (slot)]; }
    // The band bank picks its eight-lane build by itself where AVX exists;
    // the four-lane one is selected here so both get checked.
    static bool bandBankUsesAvx (const Engine& e) { return e.bankUsesAvx; }
    static void useFourLaneBandBank (Engine& e) { e.bankUsesAvx = false; }

    // Follow detector: set the envelopes, run one 16-sample tick.
    static void setFollowEnvelopes (Engine& e, float fast, float slow)
    {
        e.followFastEnv = fast;
        e.followSlowEnv = slow;
    }
    static void runFollowTick (Engine& e) { e.runFollowTick(); }
    static float followRaw (const Engine& e) { return e.followRaw; }

    // Phase align: set the demodulated phasors, run one analysis step.
    static void setAlignPhasors (Engine& e, float mainI, float mainQ, float scI, float scQ)
    {
        e.alignMainI2 = mainI;
        e.alignMainQ2 = mainQ;
        e.alignScI2 = scI;
        e.alignScQ2 = scQ;
    }
    static void updatePhaseAlign (Engine& e) { e.updatePhaseAlign(); }
    static double alignShiftSeconds (const Engine& e) { return e.alignShiftSeconds; }
    static double alignFreq (const Engine& e) { return e.alignFreq; }
    static float alignTargetMs (const Engine& e) { return e.alignTargetMs; }
    static float alignSumChangeDb (const Engine& e) { return e.alignSumChangeDb; }
    static float alignGate (const Engine& e) { return e.alignGate; }
};
} // namespace velmora
