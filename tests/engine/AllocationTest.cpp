// Runs in its own executable: the allocation counter replaces the global
// allocation functions to count every heap allocation made while the engine
// processes.

#include "AllocationCounter.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace velmora
{
namespace
{
using test::Parameters;

// The pass list covers each detector mode, with and without sidechain, and ends on hit again so
// switching back is counted too. setParameters runs before every block, so setting parameters is
// counted as well as processing.
TEST (EngineAllocation, ProcessAndSetParametersNeverAllocate)
{
    const int n = 48000;
    const auto audio = test::makeDemoAudio (48000.0, n);
    std::vector<float> left = audio.left, right = audio.right;

    using test::DetectorMode;
    const Parameters hit = test::withMode ({}, DetectorMode::hit);
    const Parameters manual = test::withMode ({}, DetectorMode::followManual);
    const Parameters autoTrack = test::withMode ({}, DetectorMode::autoTrack);
    const Parameters align = test::withMode ({}, DetectorMode::phaseAlign);

    // Prepared up front: preparing allocates, and is allowed to.
    auto engine = test::makePreparedEngine (hit);

    struct Mode { const Parameters* params; bool sidechain; };
    const Mode modes[] = { { &hit, true }, { &hit, false }, { &manual, true }, { &autoTrack, false },
                           { &align, true }, { &align, false }, { &hit, true } };

    // Counting starts only after the engine is prepared, so only processing and setParameters are
    // counted.
    const test::ScopedAllocationCounter allocations;
    for (const auto& mode : modes)
    {
        for (int block : { 1, 32, 512, 4096 })
        {
            // Each block size covers at most the first 16384 samples, e.g. four blocks of 4096.
            // The buffers are processed in place and never restored, so later passes feed already
            // processed audio.
            for (int start = 0; start + block <= n && start < 16384; start += block)
            {
                float* main[] = { left.data() + start, right.data() + start };
                const float* side[] = { audio.kick.data() + start };
                engine->setParameters (*mode.params);
                engine->process (main, 2, mode.sidechain ? side : nullptr, mode.sidechain ? 1 : 0, block);
            }
        }
    }
    EXPECT_EQ (allocations.count(), 0);
}

// Shows the counter notices preparation's allocations, so the zero above is not a counter that
// never fires.
TEST (EngineAllocation, CounterSeesAllocations)
{
    const test::ScopedAllocationCounter allocations;
    auto engine = test::makePreparedEngine (Parameters {});
    EXPECT_GT (allocations.count(), 0);
}
} // namespace
} // namespace velmora
