#pragma once

// What the sample loop (engine/SampleLoop.h) works on: the state of the
// block's samples in locals, the segments that pass from the detecting part
// to the moving part, and their way in and out of the engine.

#include "engine/BandBankKernel.h"
#include "engine/BlockSetup.h"
#include "engine/GravityEngine.h"
#include "engine/StereoLanes.h"

#include <algorithm>
#include <type_traits>

namespace velmora
{
template <int32_t Detect, bool AutoTrack, bool Aligning, int Channels, bool Wide>
struct LoopMode
{
    static constexpr bool hit = Detect == DetectMode::hit;
    static constexpr bool follow = ! hit;
    static constexpr bool autoTrack = AutoTrack;
    static constexpr bool aligning = Aligning;
    static constexpr int channels = Channels;
    // The AVX-512 build has the registers to hold the band bank's 30 bands
    // (two groups of 16 lanes) and steps it sample by sample, where its
    // chain of dependent steps overlaps the rest of the sample's work; the
    // portable build queues the samples and runs them in a batch at each
    // tick, a chain that nothing overlaps.
    static constexpr bool bankInLoop = AutoTrack && Wide;
    using Bank = bandbank::LaneGroups<16, 2>;
};

template <typename Mode>
struct SampleState
{
    struct Unused
    {
    };

    // What the samples work on, in locals for the length of the block.
    struct Hot
    {
        // The detecting part: the glides, the detector, and the crossover
        // coefficients (worked out from the glided horizon).
        // Mass, Pull, Mix and the horizon side by side, with their targets.
        __m128 glided, glideTargets;
        Crossover crossover;
        std::conditional_t<Mode::hit, HitDetector, Unused> hit;
        std::conditional_t<Mode::follow, FollowDetector, Unused> follow;
        std::conditional_t<Mode::aligning, PhaseAlign, Unused> align;
        std::conditional_t<Mode::bankInLoop, typename Mode::Bank, Unused> bank;
        float detectorValue;
        // The moving part: springs, crossover stages and coefficients in
        // use, the delay lines' write position.
        SpringState left, right;
        stereo::CrossoverLanes lanes;
        SvfState stage1[2], stage2[2];
        SvfCoefficients coefs;
        int32_t mode;
        bool twoStages;
        int32_t position;
    };

    struct Due
    {
        bool refresh, tick, analysis, enterAlign, leaveAlign;
    };

    // A stretch of samples between events: what the detecting part hands
    // the moving part, sample by sample, and what its events leave for it.
    struct Segment
    {
        int start, length;
        float pull[kControlTick], mix[kControlTick], springTarget[kControlTick];
        // The cleaned main input, and what the detector listens to: in Hit
        // the channels' mean, in Follow the trigger (with the loudest main
        // sample beside it for the phase alignment).
        float input[2][kControlTick];
        float trigger[kControlTick], loudestMain[kControlTick];
        bool gateOn;
        bool refresh;
        SvfCoefficients coefs;
        int32_t mode;
        bool twoStages;
        bool analysis;
        PhaseAlign::SumChangeParts sumChange;
        bool frame;
        float frameDetector, frameLevel, frameFrequency, frameSumChange;
    };

    static Hot load (GravityEngine& e, const BlockSetup& b) noexcept
    {
        Hot h {};
        const auto& c = e.current;
        h.glided = _mm_setr_ps (c.mass, c.pull, c.mix, c.horizon);
        h.crossover = e.crossover;
        if constexpr (Mode::hit)
            h.hit = e.hit;
        if constexpr (Mode::follow)
            h.follow = e.follow;
        if constexpr (Mode::aligning)
            h.align = e.align;
        if constexpr (Mode::bankInLoop)
            h.bank.load (e.tracker.bank.lanes(), 0, e.tracker.bank.rise(), e.tracker.bank.fall());
        h.detectorValue = e.detectorValue;
        h.left = e.springs.left;
        h.right = e.springs.right;
        for (int ch = 0; ch < 2; ++ch)
        {
            h.stage1[ch] = e.crossover.stage1[ch];
            h.stage2[ch] = e.crossover.stage2[ch];
        }
        useCrossover (h, e.crossover.coefficients(), e.crossover.mode(), e.crossover.slope() == HorizonSlope::slope24dB);
        if constexpr (Mode::channels == 2)
            h.lanes.loadStates (e.crossover);
        h.position = b.lines.position;
        setGlideTargets (e, h, b);
        return h;
    }

    static void store (GravityEngine& e, Hot& h, const BlockSetup& b) noexcept
    {
        e.current = { lanes::lane<0> (h.glided), lanes::lane<1> (h.glided), lanes::lane<2> (h.glided),
                      lanes::lane<3> (h.glided), b.target.polarity };
        if constexpr (Mode::channels == 2)
            h.lanes.storeStates (h.crossover);
        else
            for (int ch = 0; ch < 2; ++ch)
            {
                h.crossover.stage1[ch] = h.stage1[ch];
                h.crossover.stage2[ch] = h.stage2[ch];
            }
        e.crossover = h.crossover;
        if constexpr (Mode::hit)
            e.hit = h.hit;
        if constexpr (Mode::follow)
            e.follow = h.follow;
        if constexpr (Mode::aligning)
            e.align = h.align;
        if constexpr (Mode::bankInLoop)
            h.bank.store (e.tracker.bank.lanes(), 0);
        e.detectorValue = h.detectorValue;
        e.springs.left = h.left;
        e.springs.right = b.rightCopiesLeft ? h.left : h.right;
        e.lines.advanceTo (h.position);
    }

    static float triggerFrequency (const GravityEngine& e, const Hot& h) noexcept
    {
        if constexpr (Mode::follow)
            return h.follow.triggerFrequency();
        else
            return e.follow.triggerFrequency();
    }

    // The horizon glides toward the Event Horizon or, in Follow with the
    // horizon source on, toward the trigger frequency (as it was before the
    // sample's tick), a multiple of it while aligning.
    VELMORA_INLINE static void setGlideTargets (const GravityEngine& e, Hot& h, const BlockSetup& b) noexcept
    {
        float horizonTarget = b.target.horizon;
        if (b.horizonFollowsTrigger)
            horizonTarget = Mode::aligning ? std::min (kHighestFrequencyHz, b.horizonMultiple * triggerFrequency (e, h))
                                           : triggerFrequency (e, h);
        h.glideTargets = _mm_setr_ps (b.target.mass, b.target.pull, b.target.mix, horizonTarget);
    }

    VELMORA_INLINE static void useCrossover (Hot& h, const SvfCoefficients& c, int32_t mode, bool twoStages) noexcept
    {
        h.coefs = c;
        h.mode = mode;
        h.twoStages = twoStages;
        if constexpr (Mode::channels == 2)
            h.lanes.loadCoefficients (c);
    }
};
} // namespace velmora
