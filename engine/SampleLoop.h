#pragma once

// The per-sample loop, built once per detector mode (Hit, Follow Manual,
// Follow Auto-Track, each Follow mode with or without phase alignment) and
// channel count. The stages a mode uses are copied into locals for the
// block; the samples between two control events run through a tight loop
// with no calls and no event checks, and each sample with an event (a
// crossover refresh, a Follow tick, an analysis step, a frame) runs the same
// steps with the event in its place.

#include "engine/BlockSetup.h"
#include "engine/GravityEngine.h"
#include "engine/StereoLanes.h"

#include <algorithm>
#include <climits>
#include <type_traits>

namespace velmora
{
template <int32_t Detect, bool AutoTrack, bool Aligning, int Channels>
struct LoopMode
{
    static constexpr bool hit = Detect == DetectMode::hit;
    static constexpr bool follow = ! hit;
    static constexpr bool autoTrack = AutoTrack;
    static constexpr bool aligning = Aligning;
    static constexpr int channels = Channels;
};

template <typename Mode>
class SampleLoop
{
    struct Unused
    {
    };

    // What the samples work on, in locals for the length of the block.
    struct Hot
    {
        GravityEngine::Smoothed current;
        Crossover crossover;
        stereo::CrossoverLanes lanes;
        std::conditional_t<Mode::hit, HitDetector, Unused> hit;
        std::conditional_t<Mode::follow, FollowDetector, Unused> follow;
        std::conditional_t<Mode::aligning, PhaseAlign, Unused> align;
        SpringState left, right;
        float detectorValue;
        int32_t position;
    };

    struct Due
    {
        bool crossover, tick, analysis, frame, enterAlign, leaveAlign;
    };

public:
    static void run (GravityEngine& e, const BlockSetup& b) noexcept
    {
        Hot h { e.current, e.crossover, {}, {}, {}, {}, e.springs.left, e.springs.right, e.detectorValue, b.lines.position };
        if constexpr (Mode::hit)
            h.hit = e.hit;
        if constexpr (Mode::follow)
            h.follow = e.follow;
        if constexpr (Mode::aligning)
            h.align = e.align;
        if constexpr (Mode::channels == 2)
        {
            h.lanes.loadStates (h.crossover);
            h.lanes.loadCoefficients (h.crossover);
        }

        const int n = b.numSamples;
        constexpr int never = INT_MAX;
        int nextRefresh = b.horizonModeChanged ? 0 : std::max (e.crossoverCountdown, 0);
        int nextTick = never, nextAnalysis = never;
        if constexpr (Mode::follow)
            nextTick = std::max (h.follow.tickCountdown - 1, 0);
        if constexpr (Mode::aligning)
            nextAnalysis = std::max (h.align.countdown - 1, 0);
        int nextFrame = kFrameInterval - 1 - e.frameCounter;
        bool entering = false;
        if constexpr (Mode::aligning)
            entering = ! h.align.isRunning();
        const bool leaving = ! Mode::aligning && e.align.isRunning();

        for (int i = 0; i < n;)
        {
            const Due due { i == nextRefresh, i == nextTick, i == nextAnalysis, i == nextFrame,
                            i == 0 && entering, i == 0 && leaving };
            if (due.crossover || due.tick || due.analysis || due.frame || due.enterAlign || due.leaveAlign)
            {
                sample<true> (e, h, b, i, due);
                nextRefresh += due.crossover ? kControlTick : 0;
                nextTick += due.tick ? kControlTick : 0;
                nextAnalysis += due.analysis ? kControlTick : 0;
                nextFrame += due.frame ? kFrameInterval : 0;
                ++i;
            }
            const int end = std::min ({ n, nextRefresh, nextTick, nextAnalysis, nextFrame });
            for (; i < end; ++i)
                sample<false> (e, h, b, i, {});
        }

        e.crossoverCountdown = nextRefresh - n;
        if constexpr (Mode::follow)
            h.follow.tickCountdown = nextTick - n + 1;
        if constexpr (Mode::aligning)
            h.align.countdown = nextAnalysis - n + 1;
        e.frameCounter = kFrameInterval - 1 - (nextFrame - n);

        if constexpr (Mode::channels == 2)
            h.lanes.storeStates (h.crossover);
        e.current = h.current;
        e.crossover = h.crossover;
        if constexpr (Mode::hit)
            e.hit = h.hit;
        if constexpr (Mode::follow)
            e.follow = h.follow;
        if constexpr (Mode::aligning)
            e.align = h.align;
        e.springs.left = h.left;
        e.springs.right = b.rightCopiesLeft ? h.left : h.right;
        e.detectorValue = h.detectorValue;
        e.lines.advanceTo (h.position);
    }

private:
    static float cleanSample (float x) noexcept
    {
        // Written as the range that passes: NaN fails both comparisons.
        const float magnitude = std::fabs (x);
        return (magnitude >= kDenormalFloor && magnitude < kInputCeiling) ? x : 0.0f;
    }

    // Signed sample of largest magnitude; of equal magnitudes the lower
    // channel wins and an all-zero frame gives 0.
    static float loudest (const float* samples, int numChannels) noexcept
    {
        float result = 0.0f;
        for (int ch = 0; ch < numChannels; ++ch)
            if (std::fabs (samples[ch]) > std::fabs (result))
                result = samples[ch];
        return result;
    }

    static float loudestSidechainSample (const BlockSetup& b, int i) noexcept
    {
        float result = 0.0f;
        for (int ch = 0; ch < b.numSidechain; ++ch)
        {
            const float x = cleanSample (b.sidechain[ch][i]);
            if (std::fabs (x) > std::fabs (result))
                result = x;
        }
        return result;
    }

    static float triggerFrequency (const GravityEngine& e, const Hot& h) noexcept
    {
        if constexpr (Mode::follow)
            return h.follow.triggerFrequency();
        else
            return e.follow.triggerFrequency();
    }

    // Every recursive state below the denormal floor goes to zero; stages
    // the mode leaves alone are flushed where they are (the band bank only
    // once while idle: its states then stay as they are).
    VELMORA_INLINE static void flushDenormals (GravityEngine& e, Hot& h) noexcept
    {
        if constexpr (Mode::autoTrack)
            e.tracker.bank.flush();
        else if (! e.bankFlushedWhileIdle)
        {
            e.tracker.bank.flush();
            e.bankFlushedWhileIdle = true;
        }
        if constexpr (Mode::channels == 2)
            h.lanes.flush();
        h.crossover.flush();
        if constexpr (Mode::hit)
            h.hit.flush();
        else
            e.hit.flush();
        if constexpr (Mode::follow)
            h.follow.flush();
        else
            e.follow.flush();
        if constexpr (Mode::aligning)
            h.align.flush();
        flushTiny (h.left.positionMs, h.left.velocity, h.right.positionMs, h.right.velocity);
        Springs::settle (h.left);
        Springs::settle (h.right);
        flushTiny (h.current.mass, h.current.pull, h.current.mix);
    }

    template <bool Events>
    VELMORA_INLINE static void sample (GravityEngine& e, Hot& h, const BlockSetup& b, int i, Due due) noexcept
    {
        // Mass, Pull, Mix and the horizon glide toward their targets.
        GravityEngine::Smoothed& c = h.current;
        c.mass += (b.target.mass - c.mass) * b.glideCoef;
        c.pull += (b.target.pull - c.pull) * b.glideCoef;
        c.mix += (b.target.mix - c.mix) * b.glideCoef;
        float horizonTarget = b.target.horizon;
        if constexpr (Mode::follow)
            if (b.horizonFollowsTrigger)
                horizonTarget = Mode::aligning ? std::min (kHighestFrequencyHz, b.horizonMultiple * h.follow.triggerFrequency())
                                               : h.follow.triggerFrequency();
        c.horizon += (horizonTarget - c.horizon) * b.horizonGlideCoef;

        // The crossover follows the smoothed horizon in control-tick steps;
        // a mode or slope change acts on the very sample.
        if constexpr (Events)
        {
            if (due.crossover)
            {
                h.crossover.latch (b.target.horizonMode, b.target.horizonSlope);
                h.crossover.update (c.horizon);
                if constexpr (Mode::channels == 2)
                    h.lanes.loadCoefficients (h.crossover);
                flushDenormals (e, h);
            }
        }

        float cleaned[2];
        for (int ch = 0; ch < Mode::channels; ++ch)
            cleaned[ch] = cleanSample (b.main[ch][i]);

        if constexpr (Mode::hit)
        {
            float sum = 0.0f;
            if (b.numSidechain > 0)
                for (int ch = 0; ch < b.numSidechain; ++ch)
                    sum += cleanSample (b.sidechain[ch][i]);
            else
                for (int ch = 0; ch < Mode::channels; ++ch)
                    sum += cleaned[ch];
            h.detectorValue = h.hit.step (sum * b.invHitCount, c.mass);
        }
        else
        {
            const float loudestMain = loudest (cleaned, Mode::channels);
            const float trigger = b.numSidechain > 0 ? loudestSidechainSample (b, i) : loudestMain;
            h.follow.listen (trigger);
            // The bank listens to the raw trigger, not to the band it steers.
            if constexpr (Mode::autoTrack)
                e.tracker.bank.push (trigger);
            if constexpr (Events)
            {
                if (due.tick)
                {
                    float targetLog2 = b.manualTargetLog2;
                    if constexpr (Mode::autoTrack)
                    {
                        e.tracker.bank.run();
                        e.tracker.update (b.target.trackSpeed, e.springs.dt);
                        targetLog2 = e.tracker.estimateLog2();
                    }
                    h.follow.tick (targetLog2, b.target.triggerWidth, b.target.followThresh, b.target.followRange,
                                   b.target.followRise != 0, c.mass);
                }
            }
            h.detectorValue = h.follow.output();

            if constexpr (Mode::aligning)
            {
                if constexpr (Events)
                    if (due.enterAlign)
                        h.align.enter (h.follow.triggerFrequency());
                h.align.demodulate (trigger, loudestMain);
                if constexpr (Events)
                    if (due.analysis)
                        h.align.update (b.alignSettings, h.follow.triggerFrequency(), h.left.positionMs);
                h.detectorValue = h.align.gate;
            }
        }
        if constexpr (Events && ! Mode::aligning)
            if (due.leaveAlign)
                e.align.leave (triggerFrequency (e, h));

        // Both springs get the same target; at Gravity Width 0 the right one
        // repeats the left one to the bit, so it takes a copy.
        const float vmax = (c.pull * 0.4f + 0.1f) * 1000.0f;
        if constexpr (Mode::aligning)
        {
            const float target = c.pull * h.align.targetMs * h.align.gate;
            const bool gateOn = h.align.gate > 0.05f;
            h.left = stepSpring (h.left, target, gateOn || swingGrows (target, h.left), b.motionL, vmax, b.dt, kAlignOffset);
            if (b.rightSteps)
                h.right = stepSpring (h.right, target, gateOn || swingGrows (target, h.right), b.motionR, vmax, b.dt, kAlignOffset);
        }
        else
        {
            const float target = c.pull * 15.0f * b.target.polarity * h.detectorValue;
            h.left = stepSpring (h.left, target, swingGrows (target, h.left), b.motionL, vmax, b.dt, kSwingOffset);
            if (b.rightSteps)
                h.right = stepSpring (h.right, target, swingGrows (target, h.right), b.motionR, vmax, b.dt, kSwingOffset);
        }

        // Each channel's band through the crossover into the lines, read
        // back at the latency plus its spring's offset.
        DelayLines::View v = b.lines;
        v.position = h.position;
        const float delayL = h.left.positionMs * b.samplesPerMs + b.latencyF;
        if constexpr (Mode::channels == 2)
        {
            const SpringState& right = b.rightCopiesLeft ? h.left : h.right;
            const float delayR = right.positionMs * b.samplesPerMs + b.latencyF;
            const __m128 input = stereo::pair (cleaned[0], cleaned[1]);
            const __m128 band = h.lanes.process (h.crossover.mode(), h.crossover.slope() == HorizonSlope::slope24dB, input);
            const __m128 out = stereo::writeAndRead (v, v.position, input, band, delayL, delayR, c.mix);
            b.main[0][i] = stereo::leftOf (out);
            b.main[1][i] = stereo::rightOf (out);
        }
        else
        {
            const float band = h.crossover.process (0, cleaned[0]);
            b.main[0][i] = delaylines::writeAndRead (v, 0, cleaned[0], band, delayL, c.mix);
        }
        h.position = (h.position + 1) & b.lines.mask;

        if constexpr (Events)
            if (due.frame && e.numFrames < kMaxAnalysisFrames)
            {
                AnalysisFrame& frame = e.frames[e.numFrames++];
                frame.detector = h.detectorValue;
                frame.offsetMs = h.left.positionMs;
                frame.playbackRate = 1.0f - h.left.velocity * 0.001f;
                if constexpr (Mode::hit)
                    frame.level = h.hit.level();
                else
                    frame.level = h.follow.level();
                frame.frequencyHz = triggerFrequency (e, h);
                if constexpr (Mode::aligning)
                    frame.sumChangeDb = h.align.sumChangeDb;
                else
                    frame.sumChangeDb = 0.0f;
            }
    }
};
} // namespace velmora
