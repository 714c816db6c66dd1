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
    using Smoothed = GravityEngine::Smoothed;

    static const Engine::Parameters& target (const Engine& e) { return e.target; }
    static Smoothed& current (Engine& e) { return e.current; }
    static double sampleRate (const Engine& e) { return e.sampleRate; }
    static int delayMask (const Engine& e) { return e.lines.length() - 1; }
    static int numChannels (const Engine& e) { return e.numChannels; }
    static int numBands (const Engine& e) { return e.tracker.bank.size(); }
    static float bandLog2 (const Engine& e, int b) { return e.tracker.bank.centreLog2 (b); }
    static float bandEnv (const Engine& e, int b) { return e.tracker.bank.envelope (b); }
    static std::size_t delayLineSize (const Engine& e) { return std::size_t (e.lines.length()); }

    static int hitHoldSamples (const Engine& e) { return e.hit.holdLength(); }
    static int hitRearmSamples (const Engine& e) { return e.hit.rearmLength(); }
    static int hitRetriggerSamples (const Engine& e) { return e.hit.retriggerLength(); }
    static bool hitArmed (const Engine& e) { return e.hit.isArmed(); }

    static float followReleaseCoef (const Engine& e) { return e.follow.releaseCoefficient(); }
    static int trackHoldSamples (const Engine& e) { return e.tracker.holdSamples(); }
    static float trackThreshold (const Engine& e) { return e.tracker.threshold(); }
    static int trackBand (const Engine& e) { return e.tracker.currentBand(); }
    static float trackLog2 (const Engine& e) { return e.tracker.estimateLog2(); }
    static float minAttackRate (const Engine& e) { return e.springs.minAttackRate; }
    static float returnDamping (const Engine& e) { return e.springs.returnDamping; }
    static float springRateL (const Engine& e) { return e.springs.rateL; }
    static float springRateR (const Engine& e) { return e.springs.rateR; }
    static float alignAttackRate (const Engine& e) { return e.springs.alignAttackRate; }
    static float alignGuardRatio (const Engine& e) { return e.align.guardRatio; }
    static SvfCoefficients crossover (const Engine& e) { return e.crossover.coefficients(); }
    static SpringState springL (const Engine& e) { return e.springs.left; }
    static SpringState springR (const Engine& e) { return e.springs.right; }
    static float detectorValue (const Engine& e) { return e.detectorValue; }
    static SvfState stage1 (const Engine& e, int ch) { return e.crossover.stage1[ch]; }
    static SvfState stage2 (const Engine& e, int ch) { return e.crossover.stage2[ch]; }
    // The delay lines: the slot the next sample will be written to, and the
    // stored cleaned input (dry) and crossover band of a slot.
    static int writePos (const Engine& e) { return e.lines.position(); }
    static float drySample (const Engine& e, int ch, int slot) { return e.lines.drySample (ch, slot); }
    static float bandSample (const Engine& e, int ch, int slot) { return e.lines.bandSample (ch, slot); }

    // The band bank picks its widest build by itself; a test may pick
    // another to check them all.
    static bandbank::Build bandBankBuild (const Engine& e) { return e.tracker.bank.build(); }
    static void useBandBankBuild (Engine& e, bandbank::Build b) { e.tracker.bank.useBuild (b); }

    // The sample loops' AVX-512 build runs where the processor has it; a test
    // may switch to the build for any x86-64 processor.
    static bool usesWideLoops (const Engine& e) { return e.wideLoops; }
    static void useWideLoops (Engine& e, bool wide) { e.wideLoops = wide && Engine::wideLoopsAvailable(); }

    // Follow detector (Manual): set the envelopes, run one tick.
    static void setFollowEnvelopes (Engine& e, float fast, float slow)
    {
        e.follow.setEnvelopes (fast, slow);
    }
    static void runFollowTick (Engine& e)
    {
        const auto& t = e.target;
        e.follow.tick (e.manualTargetLog2, t.triggerWidth, t.followThresh, t.followRange, t.followRise != 0, e.current.mass);
    }
    static float followRaw (const Engine& e) { return e.follow.raw; }

    // Phase align: set the demodulated phasors, run one analysis step.
    static void setAlignPhasors (Engine& e, float mainI, float mainQ, float scI, float scQ)
    {
        e.align.demod2 = _mm_setr_ps (scI, scQ, mainI, mainQ);
    }
    static void updatePhaseAlign (Engine& e)
    {
        const auto& t = e.target;
        const auto parts = e.align.update ({ t.alignMode, t.alignPhase, t.alignGuard != 0, t.followThresh },
                                           e.follow.triggerFrequency());
        e.align.finishSumChange (parts, e.springs.left.positionMs);
    }
    static double alignShiftSeconds (const Engine& e) { return e.align.shiftSeconds; }
    static double alignFreq (const Engine& e) { return e.align.freq; }
    static float alignTargetMs (const Engine& e) { return e.align.targetMs; }
    static float alignSumChangeDb (const Engine& e) { return e.align.sumChangeDb; }
    static float alignGate (const Engine& e) { return e.align.gate; }
};
} // namespace velmora
