#pragma once

// The per-sample loop, built once per detector mode (Hit, Follow Manual,
// Follow Auto-Track, each Follow mode with or without phase alignment),
// channel count and instruction set.
//
// The block is cut into segments at the control events (a crossover refresh,
// a Follow tick, an analysis step: at most a tick apart) and after each
// analysis frame; a segment's inputs are cleaned all at once as it begins. Each
// sample runs in two parts: the detecting part (glides, detector, with the
// segment's events on its first sample) and the moving part (springs,
// crossover, delay lines). Nothing in the moving part feeds the detecting
// part except through the events, so the detecting part of the next segment
// runs in the same loop as the moving part of this one: the detector's long
// chain of operations then overlaps the springs' chain instead of waiting
// between its steps. The events' effects on the moving part (a flush of its
// states, new crossover coefficients, the sum change that needs the spring's
// position) travel with the segment and act when the moving part reaches it,
// so every value sees exactly the operations of the per-sample order.

#include "engine/BlockSetup.h"
#include "engine/GravityEngine.h"
#include "engine/SampleParts.h"

#include <algorithm>
#include <climits>

namespace velmora
{
template <typename Mode>
class SampleLoop
{
    using Parts = SampleParts<Mode>;
    using Hot = typename Parts::Hot;
    using Segment = typename Parts::Segment;
    using Due = typename Parts::Due;

public:
    VELMORA_INLINE static void run (GravityEngine& e, const BlockSetup& setup) noexcept
    {
        // A local copy: the stores into the lines and buffers cannot touch it.
        const BlockSetup b = setup;
        Hot h = Parts::load (e, b);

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

        // The next segment: its extent and events, then its detecting part's
        // first sample.
        const auto beginSegment = [&] (Segment& s, int start) VELMORA_INLINE_LAMBDA {
            const Due due { start == nextRefresh, start == nextTick, start == nextAnalysis,
                            start == 0 && entering, start == 0 && leaving };
            nextRefresh += due.refresh ? kControlTick : 0;
            nextTick += due.tick ? kControlTick : 0;
            nextAnalysis += due.analysis ? kControlTick : 0;
            const int end = std::min ({ n, nextRefresh, nextTick, nextAnalysis, nextFrame + 1 });
            s.start = start;
            s.length = end - start;
            s.frame = end - 1 == nextFrame;
            nextFrame += s.frame ? kFrameInterval : 0;
            Parts::prepareInputs (b, s);
            if (due.refresh || due.tick || due.analysis || due.enterAlign || due.leaveAlign)
                Parts::template detect<true> (e, h, b, 0, due, s);
            else
                Parts::template detect<false> (e, h, b, 0, {}, s);
        };

        Segment segments[2];
        int current = 0;
        beginSegment (segments[0], 0);
        for (int k = 1; k < segments[0].length; ++k)
            Parts::template detect<false> (e, h, b, k, {}, segments[0]);
        Parts::finishDetecting (h, segments[0]);
        for (;;)
        {
            Segment& s = segments[current];
            Segment& next = segments[current ^ 1];
            const int nextStart = s.start + s.length;
            const bool more = nextStart < n;

            Parts::beginMoving (h, s);
            if (more)
                beginSegment (next, nextStart);

            // The moving part of this segment beside the detecting part of
            // the next one.
            const int detecting = more ? next.length : 0;
            const int steps = std::max (s.length, detecting);
            for (int k = 1; k <= steps; ++k)
            {
                if (k <= s.length)
                    Parts::move (h, b, s.start + k - 1, k - 1, s);
                if (k < detecting)
                    Parts::template detect<false> (e, h, b, k, {}, next);
            }
            if (more)
                Parts::finishDetecting (h, next);

            if (s.frame)
                Parts::recordFrame (e, h, s);
            if (! more)
                break;
            current ^= 1;
        }

        e.crossoverCountdown = nextRefresh - n;
        if constexpr (Mode::follow)
            h.follow.tickCountdown = nextTick - n + 1;
        if constexpr (Mode::aligning)
            h.align.countdown = nextAnalysis - n + 1;
        e.frameCounter = kFrameInterval - 1 - (nextFrame - n);
        Parts::store (e, h, b);
    }
};
} // namespace velmora
