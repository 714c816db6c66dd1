// The sidechain's status and routing, block by block, without a processor.
#include "SidechainMonitor.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using velmora::SidechainMonitor;
using velmora::SidechainStatus;

// Half a second at this rate is 44100 × 0.5 = 22050 samples.
constexpr double rate = 44100.0; // half a second is 22050 samples

// Each case first primes the silence count with one silent block of silentBefore samples, switches
// off, then feeds one 512-sample block. For example, 22050 − 512 + 512 = 22050 is not more than
// half a second, so the status is silent, while 22050 − 511 + 512 = 22051 falls back to main. A
// peak equal to the 1e-4 threshold still counts as silence.
TEST (SidechainMonitor, StatusAndRoutingFollowTheSwitches)
{
    struct Case
    {
        const char* what;
        float peak;
        bool external, fallback;
        int silentBefore; // samples of silence already counted
        SidechainStatus status;
        bool engineHearsSidechain;
    };

    const Case cases[] {
        { "signal, External Sidechain off", 0.5f, false, true, 0, SidechainStatus::signal, false },
        { "signal, External Sidechain on", 0.5f, true, true, 40000, SidechainStatus::signal, true },
        { "a peak of exactly the threshold is silence", 1.0e-4f, true, false, 0, SidechainStatus::silent, true },
        { "silent half a second, not more", 0.0f, true, true, 22050 - 512, SidechainStatus::silent, true },
        { "silent longer than half a second", 0.0f, true, true, 22050 - 511, SidechainStatus::fallbackToMain, false },
        { "long silence without SC Fallback", 0.0f, true, false, 100000, SidechainStatus::silent, true },
        { "long silence with External Sidechain off", 0.0f, false, true, 100000, SidechainStatus::silent, false },
    };

    for (const auto& c : cases)
    {
        SidechainMonitor monitor;
        monitor.onBlock (0.0f, c.silentBefore, false, false, rate);

        const auto decision = monitor.onBlock (c.peak, 512, c.external, c.fallback, rate);
        EXPECT_EQ (decision.status, c.status) << c.what;
        EXPECT_EQ (decision.engineHearsSidechain, c.engineHearsSidechain) << c.what;
    }
}

// Blocks at or below the threshold add their samples: 300 + 212 = 512. A block with signal resets
// the count to 0. Four blocks of INT_MAX samples saturate at maxSilentSamples instead of wrapping.
TEST (SidechainMonitor, SilenceIsCountedUntilSignalAndNeverOverflows)
{
    SidechainMonitor monitor;
    monitor.onBlock (0.0f, 300, true, true, rate);
    monitor.onBlock (1.0e-5f, 212, true, true, rate);
    EXPECT_EQ (monitor.getSilentSamples(), 512);

    monitor.onBlock (0.01f, 64, true, true, rate);
    EXPECT_EQ (monitor.getSilentSamples(), 0);

    for (int block = 0; block < 4; ++block)
        monitor.onBlock (0.0f, std::numeric_limits<int>::max(), true, true, rate);
    EXPECT_EQ (monitor.getSilentSamples(), SidechainMonitor::maxSilentSamples);

    monitor.reset();
    EXPECT_EQ (monitor.getSilentSamples(), 0);
}

TEST (SidechainMonitor, HalfASecondIsCountedInWholeSamples)
{
    // 22050.25 samples make half a second at this rate: 22050 are not more.
    SidechainMonitor monitor;
    // The count carries over from this call to the next, so one more sample makes 22051, which
    // exceeds 22050.25.
    EXPECT_EQ (monitor.onBlock (0.0f, 22050, true, true, 44100.5).status, SidechainStatus::silent);
    EXPECT_EQ (monitor.onBlock (0.0f, 1, true, true, 44100.5).status, SidechainStatus::fallbackToMain);
}

// peakOf scans only the first numSamples of every channel and compares magnitudes, so −0.75 beats
// 0.25. The 0.9 at index 63 counts only when the block covers 64 samples, and an empty buffer
// gives 0.
TEST (SidechainMonitor, PeakIsTheLargestMagnitudeOverTheBlock)
{
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    buffer.setSample (0, 10, 0.25f);
    buffer.setSample (1, 20, -0.75f);
    buffer.setSample (1, 63, 0.9f); // beyond the block of 63 samples

    EXPECT_EQ (SidechainMonitor::peakOf (buffer, 63), 0.75f);
    EXPECT_EQ (SidechainMonitor::peakOf (buffer, 64), 0.9f);
    EXPECT_EQ (SidechainMonitor::peakOf (juce::AudioBuffer<float> (), 0), 0.0f);
}

TEST (SidechainMonitor, WithoutABusTheEngineListensToTheMainInput)
{
    // constexpr shows that the no-bus decision can be formed at compile time.
    constexpr auto decision = SidechainMonitor::withoutBus();
    EXPECT_EQ (decision.status, SidechainStatus::noBus);
    EXPECT_FALSE (decision.engineHearsSidechain);
}
} // namespace
