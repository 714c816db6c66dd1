// What a host can observe of the sidechain routing: which signal moves the
// spring, and when the silence fallback hands the trigger to the main input.
#include "PluginUnderTest.h"

#include "host/BlockProcessor.h"
#include "host/BusLayouts.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

namespace velmora::hosttest
{
namespace
{
    using Set = juce::AudioChannelSet;
    constexpr double rate = 44100.0;
    constexpr int latency = 794;

    // First output sample that is not the input delayed by the latency, or -1.
    int firstMovedSample (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output)
    {
        for (int i = 0; i < output.getNumSamples(); ++i)
            for (int ch = 0; ch < output.getNumChannels(); ++ch)
                if (output.getSample (ch, i) != (i < latency ? 0.0f : input.getSample (ch, i - latency)))
                    return i;

        return -1;
    }

    juce::AudioBuffer<float> stereoCopy (const juce::AudioBuffer<float>& mono)
    {
        juce::AudioBuffer<float> stereo (2, mono.getNumSamples());
        stereo.copyFrom (0, 0, mono, 0, 0, mono.getNumSamples());
        stereo.copyFrom (1, 0, mono, 0, 0, mono.getNumSamples());
        return stereo;
    }

    struct Routing
    {
        const char* name;
        bool sidechainBus;
        bool externalSidechain;
        bool fallback;
        bool kickOnMain;      // otherwise quiet noise on the main input
        bool kickOnSidechain; // otherwise silence on the sidechain
    };

    int firstMovedSample (const Routing& r, int length, int blockSize)
    {
        auto plugin = loadFreshInstance();

        if (plugin == nullptr)
            return -2;

        const auto layout = host::makeLayout (Set::stereo(), r.sidechainBus ? Set::stereo() : Set::disabled());
        EXPECT_TRUE (host::applyLayout (*plugin, layout));
        host::prepareOffline (*plugin, rate, blockSize);
        setPlain (*plugin, "scEnable", r.externalSidechain ? 1.0 : 0.0);
        setPlain (*plugin, "scFallback", r.fallback ? 1.0 : 0.0);
        setPlain (*plugin, "detectMode", 0.0); // Hit: a kick is an unmistakable trigger
        setPlain (*plugin, "pull", 1.0);

        const auto kick = kicks (length, rate, 4410);
        const auto main = r.kickOnMain ? stereoCopy (kick) : noise (2, length, 0.001f, 8);
        const juce::AudioBuffer<float> silence;
        const auto output = host::processInBlocks (*plugin, main, r.kickOnSidechain ? &kick : &silence, blockSize);
        return firstMovedSample (main, output);
    }
} // namespace

TEST (Sidechain, TheRoutedTriggerDecidesWhetherTheSpringMoves)
{
    const Routing stillCases[] {
        { "external sidechain on, silent sidechain, kick on main", true, true, false, true, false },
        { "external sidechain on, fallback on, silent for under 0.5 s", true, true, true, true, false },
    };

    const Routing movingCases[] {
        { "external sidechain on, kick on sidechain", true, true, false, false, true },
        { "external sidechain off: the detector listens to the main input", true, false, false, true, false },
        { "sidechain bus disabled: the detector listens to the main input", false, true, false, true, false },
    };

    // 0.45 s: short of the half second after which the fallback engages.
    const int length = (int) (rate * 0.45);

    for (const auto& r : stillCases)
        EXPECT_EQ (firstMovedSample (r, length, 512), -1) << r.name;

    for (const auto& r : movingCases)
        EXPECT_GE (firstMovedSample (r, length, 512), 0) << r.name;
}

// Silent sidechain, both switches on, blocks of 512 at 44.1 kHz: blocks 1 to 43
// (22016 samples) still give the engine the silent sidechain; block 44 takes
// the silent count past 22050 and runs the detector on the main input.
TEST (Sidechain, FallbackHandsTheTriggerToTheMainInputAfterHalfASecondOfSilence)
{
    const int length = (int) (rate * 1.2);
    const int fallbackBlockStart = 43 * 512;

    const auto moved = firstMovedSample (Routing { "fallback on", true, true, true, true, false }, length, 512);
    EXPECT_GE (moved, fallbackBlockStart);
    EXPECT_LT (moved, fallbackBlockStart + 512 + 4410) << "the next kick on the main input should move the spring";

    EXPECT_EQ (firstMovedSample (Routing { "fallback off", true, true, false, true, false }, length, 512), -1);
}
} // namespace velmora::hosttest
