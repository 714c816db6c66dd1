// What a host's audio thread sees of the plug-in's memory use: once playing,
// a block through the VST3 interface allocates nothing, whatever the buses
// and the modes (the plug-in's own code and its VST3 glue alike).
#include "PluginUnderTest.h"

#include "AllocationCounter.h"
#include "host/BlockProcessor.h"
#include "host/BusLayouts.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

namespace velmora::hosttest
{
namespace
{
using Set = juce::AudioChannelSet;

// One case: its label for the trace, the sidechain bus layout, and the plain values set for
// detectMode and alignMode.
struct Playing
{
    const char* name;
    Set sidechain;
    double detectMode;
    double alignMode;
};

TEST (AudioThread, PlayingBlocksAllocateNothing)
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int warmUpBlocks = 16;
    constexpr int countedBlocks = 64;
    // 80 blocks of 512, that is 40960 samples, rendered into one buffer at offset block *
    // blockSize.
    constexpr int length = (warmUpBlocks + countedBlocks) * blockSize;

    const auto bass = noise (2, length, 0.3f, 7);
    const auto kick = kicks (length, rate, 24000);

    // Hit without a sidechain, and Follow with Phase Align fed by a mono and then by a stereo
    // sidechain.
    const Playing cases[] {
        { "no sidechain bus, Hit", Set::disabled(), 0.0, 0.0 },
        { "mono sidechain, Follow with Phase Align", Set::mono(), 1.0, 1.0 },
        { "stereo sidechain, Follow with Phase Align", Set::stereo(), 1.0, 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto plugin = loadFreshInstance();
        ASSERT_NE (plugin, nullptr);
        ASSERT_TRUE (host::applyLayout (*plugin, host::makeLayout (Set::stereo(), c.sidechain)));
        host::prepareRealtime (*plugin, rate, blockSize);
        // The sidechain switch follows the bus: on for the mono and stereo cases, off when the bus
        // is disabled.
        setPlain (*plugin, "scEnable", c.sidechain.isDisabled() ? 0.0 : 1.0);
        setPlain (*plugin, "detectMode", c.detectMode);
        setPlain (*plugin, "alignMode", c.alignMode);

        host::BlockProcessor processor (*plugin, blockSize);
        juce::AudioBuffer<float> out (2, length);
        const auto* sidechain = c.sidechain.isDisabled() ? nullptr : &kick;

        // The first 16 blocks are left out of the count; only the 64 blocks after them must
        // allocate nothing.
        for (int block = 0; block < warmUpBlocks; ++block)
            processor.process (bass, sidechain, out, block * blockSize, blockSize);

        long allocations = 0;
        {
            // The counter only counts while it is in scope, so its total is read before the
            // closing brace ends it.
            test::ScopedAllocationCounter counter;
            for (int block = warmUpBlocks; block < warmUpBlocks + countedBlocks; ++block)
                processor.process (bass, sidechain, out, block * blockSize, blockSize);
            allocations = counter.count();
        }
        EXPECT_EQ (allocations, 0);
        EXPECT_TRUE (allFinite (out));
    }
}
} // namespace
} // namespace velmora::hosttest
