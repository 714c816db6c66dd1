#pragma once

// The two parts of a sample for the sample loop (engine/SampleLoop.h): the
// detecting part and the moving part.

#include "engine/SampleState.h"

namespace velmora
{
template <typename Mode>
struct SampleParts : SampleState<Mode>
{
    using State = SampleState<Mode>;
    using typename State::Due;
    using typename State::Hot;
    using typename State::Segment;
    using State::load;
    using State::setGlideTargets;
    using State::store;
    using State::triggerFrequency;
    using State::useCrossover;

    static float cleanSample (float x) noexcept
    {
        // Written as the range that passes: NaN fails both comparisons.
        const float magnitude = std::fabs (x);
        return (magnitude >= kDenormalFloor && magnitude < kInputCeiling) ? x : 0.0f;
    }

    // Of two samples the one of larger magnitude; of equal magnitudes the
    // first, so over the channels in turn the lower channel wins and an
    // all-zero frame gives 0.
    static float louder (float x, float y) noexcept
    {
        return std::fabs (y) > std::fabs (x) ? y : x;
    }

    // The segment's inputs cleaned in one pass before its detecting part:
    // each loop runs over the segment's samples, so the compiler makes
    // vector code of it (every lane the scalar operations, same bits).
    VELMORA_INLINE static void prepareInputs (const BlockSetup& b, Segment& s) noexcept
    {
        const int n = s.length;
        for (int ch = 0; ch < Mode::channels; ++ch)
        {
            const float* main = b.main[ch] + s.start;
            for (int k = 0; k < n; ++k)
                s.input[ch][k] = cleanSample (main[k]);
        }
        const bool hasSidechain = b.numSidechain > 0;
        const int sources = hasSidechain ? b.numSidechain : Mode::channels;
        if constexpr (Mode::hit)
        {
            for (int k = 0; k < n; ++k)
                s.trigger[k] = 0.0f;
            for (int ch = 0; ch < sources; ++ch)
            {
                if (hasSidechain)
                {
                    const float* side = b.sidechain[ch] + s.start;
                    for (int k = 0; k < n; ++k)
                        s.trigger[k] += cleanSample (side[k]);
                }
                else
                    for (int k = 0; k < n; ++k)
                        s.trigger[k] += s.input[ch][k];
            }
            for (int k = 0; k < n; ++k)
                s.trigger[k] *= b.invHitCount;
        }
        else
        {
            for (int k = 0; k < n; ++k)
                s.loudestMain[k] = 0.0f;
            for (int ch = 0; ch < Mode::channels; ++ch)
                for (int k = 0; k < n; ++k)
                    s.loudestMain[k] = louder (s.loudestMain[k], s.input[ch][k]);
            if (! hasSidechain)
            {
                for (int k = 0; k < n; ++k)
                    s.trigger[k] = s.loudestMain[k];
                return;
            }
            for (int k = 0; k < n; ++k)
                s.trigger[k] = 0.0f;
            for (int ch = 0; ch < sources; ++ch)
            {
                const float* side = b.sidechain[ch] + s.start;
                for (int k = 0; k < n; ++k)
                    s.trigger[k] = louder (s.trigger[k], cleanSample (side[k]));
            }
        }
    }

    // The detecting part's share of the denormal flush; stages the mode
    // leaves alone are flushed where they are (the band bank only once while
    // idle: its states then stay as they are).
    VELMORA_INLINE static void flushDetecting (GravityEngine& e, Hot& h) noexcept
    {
        if constexpr (Mode::bankInLoop)
            h.bank.flush();
        else if constexpr (Mode::autoTrack)
            e.tracker.bank.flush();
        else if (! e.bankFlushedWhileIdle)
        {
            e.tracker.bank.flush();
            e.bankFlushedWhileIdle = true;
        }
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
        // Not the horizon.
        const __m128 firstThree = _mm_castsi128_ps (_mm_setr_epi32 (-1, -1, -1, 0));
        h.glided = lanes::select (firstThree, lanes::flushTiny (h.glided), h.glided);
    }

    // The glides and the detector of the segment's sample k, with the events
    // of the sample where they belong.
    template <bool Events>
    VELMORA_INLINE static void detect (GravityEngine& e, Hot& h, const BlockSetup& b, int k, Due due, Segment& out) noexcept
    {
        // Mass, Pull, Mix and the horizon glide toward their targets.
        h.glided = lanes::glide (h.glided, h.glideTargets, b.glideCoefs);
        const float mass = lanes::lane<0> (h.glided);
        const float pull = lanes::lane<1> (h.glided);

        // The crossover follows the smoothed horizon in control-tick steps;
        // a mode or slope change acts on the very sample.
        if constexpr (Events)
        {
            out.refresh = due.refresh;
            out.analysis = due.analysis;
            if (due.refresh)
            {
                h.crossover.latch (b.target.horizonMode, b.target.horizonSlope);
                h.crossover.update (lanes::lane<3> (h.glided));
                out.coefs = h.crossover.coefficients();
                out.mode = h.crossover.mode();
                out.twoStages = h.crossover.slope() == HorizonSlope::slope24dB;
                flushDetecting (e, h);
            }
        }
        else if (k == 0)
            out.refresh = out.analysis = false;

        if constexpr (Mode::hit)
            h.detectorValue = h.hit.step (out.trigger[k], mass);
        else
        {
            const float trigger = out.trigger[k];
            h.follow.listen (trigger);
            // The bank listens to the raw trigger, not to the band it steers.
            if constexpr (Mode::bankInLoop)
                h.bank.step (trigger);
            else if constexpr (Mode::autoTrack)
                e.tracker.bank.push (trigger);
            if constexpr (Events)
            {
                if (due.tick)
                {
                    float targetLog2 = b.manualTargetLog2;
                    if constexpr (Mode::autoTrack)
                    {
                        if constexpr (Mode::bankInLoop)
                            h.bank.store (e.tracker.bank.lanes(), 0);
                        else
                            e.tracker.bank.run();
                        e.tracker.update (b.target.trackSpeed, e.springs.dt);
                        targetLog2 = e.tracker.estimateLog2();
                    }
                    h.follow.tick (targetLog2, b.target.triggerWidth, b.target.followThresh, b.target.followRange,
                                   b.target.followRise != 0, mass);
                    setGlideTargets (e, h, b);
                }
            }
            h.detectorValue = h.follow.output();

            if constexpr (Mode::aligning)
            {
                if constexpr (Events)
                {
                    if (due.enterAlign)
                        h.align.enter (h.follow.triggerFrequency());
                }
                h.align.demodulate (trigger, out.loudestMain[k]);
                if constexpr (Events)
                {
                    if (due.analysis)
                        out.sumChange = h.align.update (b.alignSettings, h.follow.triggerFrequency());
                }
                h.detectorValue = h.align.gate;
            }
        }
        if constexpr (Events && ! Mode::aligning)
            if (due.leaveAlign)
                e.align.leave (triggerFrequency (e, h));

        // What the springs need: both get the same target.
        out.pull[k] = pull;
        out.mix[k] = lanes::lane<2> (h.glided);
        if constexpr (Mode::aligning)
        {
            out.springTarget[k] = pull * h.align.targetMs * h.align.gate;
            out.gateOn = h.align.gate > 0.05f;
        }
        else
            out.springTarget[k] = pull * 15.0f * b.target.polarity * h.detectorValue;
    }

    // What a frame at the segment's end shows of the detecting part.
    VELMORA_INLINE static void finishDetecting (const Hot& h, Segment& s) noexcept
    {
        if (! s.frame)
            return;
        s.frameDetector = h.detectorValue;
        if constexpr (Mode::hit)
            s.frameLevel = h.hit.level();
        else
            s.frameLevel = h.follow.level();
        if constexpr (Mode::follow)
            s.frameFrequency = h.follow.triggerFrequency();
    }

    // The segment's events as they reach the moving part: the flush of its
    // states and the new crossover coefficients, and the sum change of an
    // analysis step, which needs the left spring where it was at the step.
    VELMORA_INLINE static void beginMoving (Hot& h, Segment& s) noexcept
    {
        if (s.refresh)
        {
            useCrossover (h, s.coefs, s.mode, s.twoStages);
            if constexpr (Mode::channels == 2)
                h.lanes.flush();
            for (int ch = 0; ch < 2; ++ch)
                Crossover::flush (h.stage1[ch], h.stage2[ch]);
            Springs::flush (h.left, h.right);
        }
        if constexpr (Mode::aligning)
        {
            if (s.analysis)
                h.align.finishSumChange (s.sumChange, h.left.positionMs);
            s.frameSumChange = h.align.sumChangeDb;
        }
        else
            s.frameSumChange = 0.0f;
    }

    // The springs of one sample, then each channel's band through the
    // crossover into the lines, read back at the latency plus its spring's
    // offset. At Gravity Width 0 the right spring repeats the left one to
    // the bit, so it takes a copy.
    VELMORA_INLINE static void move (Hot& h, const BlockSetup& b, int i, int k, const Segment& s) noexcept
    {
        const float vmax = (s.pull[k] * 0.4f + 0.1f) * 1000.0f;
        const float target = s.springTarget[k];
        constexpr OffsetLimits limits = Mode::aligning ? kAlignOffset : kSwingOffset;
        const bool gateOn = Mode::aligning && s.gateOn;
        h.left = stepSpring (h.left, target, gateOn || swingGrows (target, h.left), b.motionL, vmax, b.dt, limits);
        if (b.rightSteps)
            h.right = stepSpring (h.right, target, gateOn || swingGrows (target, h.right), b.motionR, vmax, b.dt, limits);

        DelayLines::View v = b.lines;
        v.position = h.position;
        const float delayL = h.left.positionMs * b.samplesPerMs + b.latencyF;
        if constexpr (Mode::channels == 2)
        {
            const SpringState& right = b.rightCopiesLeft ? h.left : h.right;
            const float delayR = right.positionMs * b.samplesPerMs + b.latencyF;
            const __m128 input = stereo::pair (s.input[0][k], s.input[1][k]);
            const __m128 band = h.lanes.process (h.mode, h.twoStages, input);
            const __m128 out = stereo::writeAndRead (v, v.position, input, band, delayL, delayR, s.mix[k]);
            b.main[0][i] = stereo::leftOf (out);
            b.main[1][i] = stereo::rightOf (out);
        }
        else
        {
            const float input = s.input[0][k];
            const float band = Crossover::band (h.stage1[0], h.stage2[0], h.coefs, h.mode, h.twoStages, input);
            b.main[0][i] = delaylines::writeAndRead (v, 0, input, band, delayL, s.mix[k]);
        }
        h.position = (h.position + 1) & b.lines.mask;
    }

    static void recordFrame (GravityEngine& e, const Hot& h, const Segment& s) noexcept
    {
        if (e.numFrames >= kMaxAnalysisFrames)
            return;
        AnalysisFrame& frame = e.frames[e.numFrames++];
        frame.detector = s.frameDetector;
        frame.offsetMs = h.left.positionMs;
        frame.playbackRate = 1.0f - h.left.velocity * 0.001f;
        frame.level = s.frameLevel;
        frame.frequencyHz = Mode::follow ? s.frameFrequency : e.follow.triggerFrequency();
        frame.sumChangeDb = s.frameSumChange;
    }
};
} // namespace velmora
