// Which bus layouts a host may set: main mono->mono or stereo->stereo, the
// sidechain disabled, mono or stereo on its own.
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

    // One bus layout and whether the plug-in must accept it.
    struct LayoutCase
    {
        const char* name;
        Set mainIn, mainOut, sidechain;
        bool accepted;
    };

    // Four layouts are accepted: mono->mono or stereo->stereo main paths with the sidechain
    // disabled, mono or stereo. Mismatched main widths, a 5.1 main path and a three-channel
    // sidechain are refused.
    const LayoutCase layoutCases[] {
        { "stereo, no sidechain", Set::stereo(), Set::stereo(), Set::disabled(), true },
        { "mono, no sidechain", Set::mono(), Set::mono(), Set::disabled(), true },
        { "stereo main, mono sidechain", Set::stereo(), Set::stereo(), Set::mono(), true },
        { "mono main, stereo sidechain", Set::mono(), Set::mono(), Set::stereo(), true },
        { "mono in, stereo out", Set::mono(), Set::stereo(), Set::disabled(), false },
        { "stereo in, mono out", Set::stereo(), Set::mono(), Set::disabled(), false },
        { "5.1 main", Set::create5point1(), Set::create5point1(), Set::disabled(), false },
        { "three-channel sidechain", Set::stereo(), Set::stereo(), Set::createLCR(), false },
    };
} // namespace

// A fresh instance has two input buses (main and sidechain) and one output. The sidechain starts
// disabled but keeps stereo as its last enabled layout.
TEST (BusLayout, DefaultIsStereoWithTheSidechainDisabled)
{
    auto plugin = loadFreshInstance();
    ASSERT_NE (plugin, nullptr);

    ASSERT_EQ (plugin->getBusCount (true), 2);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (true, 1)->getName(), "Sidechain");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getBusesLayout(), host::makeLayout (Set::stereo(), Set::disabled()));
    EXPECT_EQ (plugin->getBus (true, 1)->getLastEnabledLayout(), Set::stereo());
}

// One instance answers every case, checking only whether it accepts the layout.
TEST (BusLayout, AcceptsOnlyMatchingMonoOrStereoMainPaths)
{
    auto plugin = loadFreshInstance();
    ASSERT_NE (plugin, nullptr);

    for (const auto& c : layoutCases)
        EXPECT_EQ (host::acceptsLayout (*plugin, host::makeLayout (c.mainIn, c.mainOut, c.sidechain)), c.accepted) << c.name;
}

// Each accepted layout gets a fresh instance, is applied and prepared offline at 48000 Hz with
// 256-sample blocks; 4800 samples are 18 full blocks and 192 left over.
TEST (BusLayout, EveryAcceptedLayoutProcessesAudio)
{
    for (const auto& c : layoutCases)
    {
        if (! c.accepted)
            continue;

        SCOPED_TRACE (c.name);
        auto plugin = loadFreshInstance();
        ASSERT_NE (plugin, nullptr);
        ASSERT_TRUE (host::applyLayout (*plugin, host::makeLayout (c.mainIn, c.mainOut, c.sidechain)));
        host::prepareOffline (*plugin, 48000.0, 256);

        // The input has as many channels as the main input bus.
        const auto input = noise (c.mainIn.size(), 4800, 0.5f, 7);
        const auto sidechain = kicks (4800, 48000.0, 2400);
        const auto output = host::processInBlocks (*plugin, input, &sidechain, 256);

        // The output must match the main output's channel count, stay finite and not be silent.
        EXPECT_EQ (output.getNumChannels(), c.mainOut.size());
        EXPECT_TRUE (allFinite (output));
        EXPECT_GT (peak (output), 0.0f);
    }
}
} // namespace velmora::hosttest
