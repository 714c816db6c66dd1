#pragma once

#include "engine/AnalysisFrame.h"

#include <juce_core/juce_core.h>

#include <array>

namespace velmora
{

/** The analysis frames on their way from the audio thread to the editor: a
    lock-free ring with exactly one writer (the audio callback) and one
    reader (the editor's display refresh).

    The writer queues the first frames of a block that fit and drops the
    rest, so unread frames are never overwritten. One slot always stays
    free: at most capacity - 1 frames wait. Nothing resets the queue, so an
    editor opened later first receives the frames that waited for it. */
class AnalysisQueue
{
public:
    static constexpr int capacity = 2048;

    /** The most frames the editor takes in one drain: the size of the
        buffer it drains into. */
    static constexpr int drainBatch = 256;

    /** Every slot starts as the neutral frame. */
    AnalysisQueue() = default;

    /** Audio thread only. Queues frames[0 .. k-1], where k is what fits, and
        returns k. Takes no lock and allocates nothing. */
    int push (const AnalysisFrame* frames, int numFrames) noexcept;

    /** Message thread only. Moves the oldest waiting frames, at most
        `maxFrames`, into `destination` and returns how many it moved. */
    int drain (AnalysisFrame* destination, int maxFrames) noexcept;

    /** How many frames wait; only a snapshot while the other thread runs. */
    int getNumReady() const noexcept { return fifo.getNumReady(); }

    /** The ring's slots as they stand, for inspection. */
    const std::array<AnalysisFrame, capacity>& getSlots() const noexcept { return slots; }

private:
    juce::AbstractFifo fifo { capacity };
    std::array<AnalysisFrame, capacity> slots {};

    JUCE_DECLARE_NON_COPYABLE (AnalysisQueue)
};

} // namespace velmora
