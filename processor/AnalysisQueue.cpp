#include "AnalysisQueue.h"

#include <algorithm>

namespace velmora
{

int AnalysisQueue::push (const AnalysisFrame* frames, int numFrames) noexcept
{
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    fifo.prepareToWrite (numFrames, start1, size1, start2, size2);

    // The index is published only after the copies, so the reader never
    // sees a slot before its frame is complete.
    std::copy (frames, frames + size1, slots.begin() + start1);
    std::copy (frames + size1, frames + size1 + size2, slots.begin() + start2);
    fifo.finishedWrite (size1 + size2);
    return size1 + size2;
}

int AnalysisQueue::drain (AnalysisFrame* destination, int maxFrames) noexcept
{
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    fifo.prepareToRead (maxFrames, start1, size1, start2, size2);

    std::copy (slots.begin() + start1, slots.begin() + start1 + size1, destination);
    std::copy (slots.begin() + start2, slots.begin() + start2 + size2, destination + size1);
    fifo.finishedRead (size1 + size2);
    return size1 + size2;
}

} // namespace velmora
