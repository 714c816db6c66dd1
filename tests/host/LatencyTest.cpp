// Latency is round(0.018 x rate) samples; rates of 1000 Hz and below fall back to 44.1 kHz.
#include "PluginUnderTest.h"

#include "host/BlockProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora::hosttest
{
TEST (Latency, FollowsTheSampleRate)
{
    struct RateCase
    {
        double rate;
        int latency;
    };

    const RateCase cases[] {
        { 44100.0, 794 },
        { 48000.0, 864 },
        { 96000.0, 1728 },
        { 22050.0, 397 },   // 396.9
        { 192000.0, 3456 },
        { 1000.0, 794 },    // fallback to 44.1 kHz
        { 500.0, 794 },
    };

    auto plugin = loadFreshInstance();
    ASSERT_NE (plugin, nullptr);

    // One instance re-prepared, as a host does when the project rate changes.
    for (const auto& c : cases)
    {
        host::prepareOffline (*plugin, c.rate, 512);
        EXPECT_EQ (plugin->getLatencySamples(), c.latency) << c.rate << " Hz";
    }
}

TEST (Latency, MatchesTheFormulaAtCommonRates)
{
    auto plugin = loadFreshInstance();
    ASSERT_NE (plugin, nullptr);

    for (const auto rate : { 8000.0, 11025.0, 32000.0, 88200.0, 176400.0 })
    {
        host::prepareOffline (*plugin, rate, 256);
        EXPECT_EQ (plugin->getLatencySamples(), (int) std::lround (0.018 * rate)) << rate << " Hz";
    }
}
} // namespace velmora::hosttest
