// Audio through the host: the latency-aligned dry path, robustness against
// odd block sizes, rates and inputs, automation, and the host's bypass.
#include "PluginUnderTest.h"

#include "host/BlockProcessor.h"
#include "host/BusLayouts.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora::hosttest
{
namespace
{
    using Set = juce::AudioChannelSet;

    std::unique_ptr<juce::AudioPluginInstance> preparedInstance (double rate, int blockSize, const Set& sidechain)
    {
        auto plugin = loadFreshInstance();

        if (plugin == nullptr)
            return nullptr;

        if (! host::applyLayout (*plugin, host::makeLayout (Set::stereo(), sidechain)))
        {
            ADD_FAILURE() << "layout refused";
            return nullptr;
        }

        host::prepareOffline (*plugin, rate, blockSize);
        return plugin;
    }

    // Number of samples at which `output` differs from `input` delayed by `delay`
    // (before the delay the output must be silent).
    int samplesOffDelayedInput (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, int delay)
    {
        int mismatches = 0;

        for (int ch = 0; ch < output.getNumChannels(); ++ch)
            for (int i = 0; i < output.getNumSamples(); ++i)
            {
                const auto expected = i < delay ? 0.0f : input.getSample (ch, i - delay);
                mismatches += output.getSample (ch, i) != expected ? 1 : 0;
            }

        return mismatches;
    }
} // namespace

// The band's read position is latency + spring offset; the spring sits at rest
// only while its target Pull x 15 x polarity x detector is 0 from the first
// sample on. Pull 0 set after preparation is not enough: the smoothed Pull starts
// from its preparation value and glides down. A silent trigger is: with the
// sidechain routed and silent the detector stays 0, the offset stays 0, the
// interpolation returns the stored sample and the output is the input
// delayed by exactly the latency, whatever Mix is.
TEST (Processing, SilentTriggerGivesTheInputDelayedByExactlyTheLatency)
{
    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
        for (const auto mix : { 1.0, 0.35, 0.0 })
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, mix " + juce::String (mix));
            auto plugin = preparedInstance (rate, 512, Set::stereo());
            ASSERT_NE (plugin, nullptr);
            setPlain (*plugin, "scEnable", 1.0);
            setPlain (*plugin, "mix", mix);

            const auto input = noise (2, (int) rate / 4, 0.8f, 11);
            const juce::AudioBuffer<float> silentSidechain;
            const auto output = host::processInBlocks (*plugin, input, &silentSidechain, 512);

            const auto latency = (int) std::lround (0.018 * rate);
            ASSERT_EQ (plugin->getLatencySamples(), latency);
            EXPECT_EQ (samplesOffDelayedInput (input, output, latency), 0);
        }
}

// A host sets the parameters and then activates the plug-in (opening a
// project, or re-activating it after a change of settings); processing must
// start at those settings. With Mix 0 the output is the input delayed by the
// latency from the very first sample, while Pull 1 on a loud input keeps the
// wet path busy: any glide of Mix from another value would show at once.
TEST (Processing, StartsAtTheSettingsGivenBeforeActivation)
{
    const double rate = 48000.0;
    const auto input = noise (2, 12000, 0.8f, 5);

    for (const bool activatedBefore : { false, true })
    {
        SCOPED_TRACE (activatedBefore ? "re-activated after running at Mix 100 %" : "fresh instance");
        auto plugin = loadFreshInstance();
        ASSERT_NE (plugin, nullptr);

        if (activatedBefore)
        {
            host::prepareOffline (*plugin, rate, 512);
            host::processInBlocks (*plugin, input, nullptr, 512);
            plugin->releaseResources();
        }

        setPlain (*plugin, "pull", 1.0);
        setPlain (*plugin, "mix", 0.0);
        host::prepareOffline (*plugin, rate, 512);

        const auto output = host::processInBlocks (*plugin, input, nullptr, 512);
        EXPECT_EQ (samplesOffDelayedInput (input, output, plugin->getLatencySamples()), 0);
    }
}

TEST (Processing, OutputDoesNotDependOnHowTheHostCutsBlocks)
{
    const double rate = 48000.0;
    const auto input = noise (2, 24000, 0.5f, 3);
    const auto sidechain = kicks (24000, rate, 6000);

    auto render = [&] (int blockSize)
    {
        auto plugin = preparedInstance (rate, blockSize, Set::stereo());
        setPlain (*plugin, "scEnable", 1.0);
        setPlain (*plugin, "detectMode", 0.0);
        setPlain (*plugin, "pull", 1.0);
        return host::processInBlocks (*plugin, input, &sidechain, blockSize);
    };

    const auto reference = render (256);
    ASSERT_GT (samplesOffDelayedInput (input, reference, 864), 0) << "the kicks should move the spring";

    for (const auto blockSize : { 1, 7, 64, 1000, 4096 })
        EXPECT_EQ (maxDifference (reference, render (blockSize), 0, reference.getNumSamples()), 0.0f) << blockSize;
}

TEST (Processing, StaysFiniteAcrossRatesBlockSizesAndHostileInput)
{
    struct Case
    {
        double rate;
        int blockSize;
    };

    const Case cases[] { { 22050.0, 1 }, { 44100.0, 17 }, { 48000.0, 256 }, { 88200.0, 999 },
                         { 96000.0, 4096 }, { 192000.0, 8192 }, { 800.0, 64 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, blocks of " + juce::String (c.blockSize));
        auto plugin = preparedInstance (c.rate, c.blockSize, Set::stereo());
        ASSERT_NE (plugin, nullptr);
        setPlain (*plugin, "scEnable", 1.0);
        setPlain (*plugin, "pull", 1.0);
        setPlain (*plugin, "mass", 1.0);

        const auto length = juce::jmax (4000, (int) (c.rate * 0.3));
        auto input = noise (2, length, 0.9f, 5);

        // Samples a broken upstream plug-in might send.
        const float hostile[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(), 3.0e9f, 1.0e-30f, -1.0e9f };

        for (int k = 0; k < (int) std::size (hostile); ++k)
        {
            input.setSample (0, 500 + 97 * k, hostile[k]);
            input.setSample (1, 1500 + 31 * k, hostile[k]);
        }

        auto sidechain = kicks (length, c.rate, juce::jmax (100, (int) (c.rate * 0.12)));
        sidechain.setSample (0, 777, std::numeric_limits<float>::quiet_NaN());

        const auto output = host::processInBlocks (*plugin, input, &sidechain, c.blockSize);
        EXPECT_TRUE (allFinite (output));
        EXPECT_LT (peak (output), 4.0f);
        EXPECT_GT (peak (output), 0.1f);
    }
}

TEST (Processing, AutomationBetweenBlocksStaysFiniteAndTakesEffect)
{
    const double rate = 48000.0;
    const int blockSize = 256;
    auto plugin = preparedInstance (rate, blockSize, Set::stereo());
    ASSERT_NE (plugin, nullptr);
    setPlain (*plugin, "scEnable", 1.0);
    setPlain (*plugin, "detectMode", 0.0);
    setPlain (*plugin, "pull", 1.0);

    const int length = (int) rate * 3;
    const auto input = noise (2, length, 0.5f, 9);
    const auto sidechain = kicks (length, rate, 4800);
    juce::AudioBuffer<float> output (2, length);
    host::BlockProcessor processor (*plugin, blockSize);

    // First second: every automatable parameter but the routing jumps each block.
    const char* automated[] { "mass", "pull", "orbit", "horizon", "mix", "elasticity", "polarity", "gravityWidth",
                              "horizonMode", "horizonSlope", "detectMode", "freqSource", "triggerFreq", "triggerWidth",
                              "followThresh", "followRange", "followRise", "followRelease", "horizonSource",
                              "trackThresh", "trackSpeed", "trackHold", "alignMode", "alignPhase", "alignGuard",
                              "alignAttack" };
    juce::Random random (21);
    const int oneSecond = (int) rate;
    int start = 0;

    for (; start < oneSecond; start += blockSize)
    {
        for (const auto* id : automated)
            parameter (*plugin, id).setValueNotifyingHost (random.nextFloat());

        processor.process (input, &sidechain, output, start, blockSize);
    }

    const auto movedBeforeMixOff = samplesOffDelayedInput (input, output, 864);

    // Then Mix goes to 0: once its 20 ms glide has settled (and its tail is
    // flushed) only the latency-delayed dry signal remains.
    setPlain (*plugin, "mix", 0.0);

    for (; start < length; start += blockSize)
        processor.process (input, &sidechain, output, start, juce::jmin (blockSize, length - start));

    EXPECT_TRUE (allFinite (output));
    EXPECT_GT (movedBeforeMixOff, 0);

    juce::AudioBuffer<float> lastSecondIn (2, oneSecond + 864), lastSecondOut (2, oneSecond);
    for (int ch = 0; ch < 2; ++ch)
    {
        lastSecondIn.copyFrom (ch, 0, input, ch, length - oneSecond - 864, oneSecond + 864);
        lastSecondOut.copyFrom (ch, 0, output, ch, length - oneSecond, oneSecond);
    }

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < oneSecond; ++i)
            ASSERT_EQ (lastSecondOut.getSample (ch, i), lastSecondIn.getSample (ch, i)) << ch << ":" << i;
}

TEST (Processing, HostBypassPassesTheInputThroughUndelayed)
{
    auto plugin = preparedInstance (44100.0, 512, Set::stereo());
    ASSERT_NE (plugin, nullptr);
    setPlain (*plugin, "scEnable", 1.0);

    auto* bypass = plugin->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    bypass->setValueNotifyingHost (1.0f);

    const auto input = noise (2, 8192, 0.7f, 4);
    const auto sidechain = kicks (8192, 44100.0, 2205);
    const auto output = host::processInBlocks (*plugin, input, &sidechain, 512);

    EXPECT_EQ (maxDifference (input, output, 0, 8192), 0.0f);
}
} // namespace velmora::hosttest
