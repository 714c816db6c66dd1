// The demo rendered through the built bundle in each detector mode, pinned to
// the bit: a change that moves the output shows up here. A change that moves
// it on purpose updates these hashes in the same commit and says why.
#include "PluginUnderTest.h"
#include "TestSignals.h"

#include "demo-signal/DemoSignal.h"
#include "host/BlockProcessor.h"
#include "host/BusLayouts.h"
#include "host/OfflineRender.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace velmora::hosttest
{
namespace
{
    constexpr double demoRate = 48000.0;
    constexpr int demoSamples = 4 * 48000;
    constexpr int blockSize = 512;

    struct ModeCase
    {
        const char* mode;
        std::vector<std::pair<const char*, double>> settings;
        std::uint64_t outputHash;
    };

    // FNV-1a over every output sample's bits, channel after channel.
    std::uint64_t hashOf (const juce::AudioBuffer<float>& buffer)
    {
        std::uint64_t hash = 14695981039346656037ull;

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                std::uint32_t bits = 0;
                const float sample = buffer.getSample (ch, i);
                std::memcpy (&bits, &sample, sizeof bits);

                for (int byte = 0; byte < 4; ++byte)
                    hash = (hash ^ ((bits >> (8 * byte)) & 0xffu)) * 1099511628211ull;
            }

        return hash;
    }

    juce::AudioBuffer<float> renderDemo (const std::vector<std::pair<const char*, double>>& settings)
    {
        auto plugin = loadFreshInstance();
        if (plugin == nullptr)
            return {};

        if (! host::applyLayout (*plugin, host::makeLayout (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono())))
        {
            ADD_FAILURE() << "layout refused";
            return {};
        }

        // Settings first, then activation, as a DAW opens a project and as
        // velmora-render does: processing starts at these settings.
        setPlain (*plugin, "scEnable", 1.0);
        for (const auto& [id, value] : settings)
            setPlain (*plugin, id, value);
        host::prepareOffline (*plugin, demoRate, blockSize);

        juce::AudioBuffer<float> bass (2, demoSamples), kick (1, demoSamples);
        demo::renderDemo (demoRate, demoSamples, bass.getWritePointer (0), bass.getWritePointer (1), kick.getWritePointer (0));

        return host::renderCompensated (*plugin, bass, &kick, blockSize).output;
    }
} // namespace

TEST (DemoRender, EachDetectorModeRendersTheSameBitsAsBefore)
{
    const ModeCase cases[] {
        { "Hit", { { "detectMode", 0.0 }, { "pull", 0.8 } }, 0x2178f067cc881dfbull },
        { "Follow, Manual", { { "freqSource", 0.0 }, { "horizonSource", 0.0 }, { "pull", 0.8 } }, 0x8ad2dcd4114a7c77ull },
        { "Follow, Auto-Track", { { "pull", 0.8 } }, 0x160648cab82e7e67ull },
        { "Follow, Auto-Track + Phase Align", { { "alignMode", 1.0 }, { "pull", 0.8 } }, 0x2d542c7ae5e1b34dull },
    };

    for (const auto& c : cases)
    {
        const auto output = renderDemo (c.settings);
        ASSERT_EQ (output.getNumSamples(), demoSamples) << c.mode;
        EXPECT_TRUE (allFinite (output)) << c.mode;
        EXPECT_GT (peak (output), 0.1f) << c.mode;
        EXPECT_EQ (hashOf (output), c.outputHash) << c.mode << ": 0x" << std::hex << hashOf (output);
    }
}
} // namespace velmora::hosttest
