/*
 * Tests VelmoraAudioProcessor's audio callback for sample-rate fallback and latency, the dry path
 * at zero mix, sidechain status and its silence counter, host bypass, the published tracked
 * frequency, and no heap allocation in processBlock. BlockRunner feeds a continuous 110 Hz sine on
 * the main channels and a constant level on the sidechain. It keeps one buffer and a running
 * position across calls, so consecutive blocks join up. Tests read the processor's atomics, queue
 * and sidechain monitor after each block.
 */
#include "AllocationCounter.h"
#include "ProcessorFixture.h"

#include <cmath>
#include <limits>

namespace
{
using velmora::SidechainStatus;
using velmora::test::enableSidechain;
using velmora::test::HostNotificationRecorder;
using velmora::test::setPlainValue;

constexpr double pi = 3.14159265358979323846;

void prepare (VelmoraAudioProcessor& processor, double rate, int blockSize)
{
    processor.setRateAndBufferSizeDetails (rate, blockSize);
    processor.prepareToPlay (rate, blockSize);
}

/** Drives blocks through the processor the way the framework's wrapper does:
    main channels first, sidechain channels after them. */
class BlockRunner
{
public:
    // Sized for the largest block up front, so run only ever shrinks it.
    BlockRunner (VelmoraAudioProcessor& p, int maxBlockSize)
        : processor (p), buffer (4, maxBlockSize)
    {
    }

    /** Main carries a 110 Hz sine; the sidechain a constant level. */
    void run (int numSamples, float sidechainLevel)
    {
        // Inputs and outputs share one buffer, so it needs as many channels as the larger side;
        // sidechain channels follow the main ones.
        const int channels = std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
        // The last argument avoids reallocating when shrinking, so the allocation-counting test
        // does not see the runner's own allocations.
        buffer.setSize (channels, numSamples, false, false, true);
        const int numMain = processor.getMainBusNumInputChannels();

        for (int i = 0; i < numSamples; ++i, ++position)
        {
            // The phase comes from the running position, so the sine continues across blocks; it
            // is always computed at 44100 whatever rate the processor was prepared with.
            const auto s = static_cast<float> (0.5 * std::sin (2.0 * pi * 110.0 * static_cast<double> (position) / 44100.0));
            for (int ch = 0; ch < channels; ++ch)
                buffer.setSample (ch, i, ch < numMain ? s : sidechainLevel);
        }
        processor.processBlock (buffer, midi);
    }

    VelmoraAudioProcessor& processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    long position = 0;
};

/** Puts the processor's silent count at `samples`, as that much silence on
    the sidechain would. */
void silentFor (VelmoraAudioProcessor& processor, int samples)
{
    // Reset first, so the count becomes exactly samples instead of adding to what earlier blocks
    // left.
    processor.sidechainMonitor.reset();
    processor.sidechainMonitor.onBlock (0.0f, samples, false, false, processor.currentSampleRate);
}

TEST (AudioCallback, UnusableSampleRatesFallBackTo44100)
{
    const double rates[] { 0.0, 1000.0, -48000.0, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity() };
    for (double rate : rates)
    {
        VelmoraAudioProcessor processor;
        prepare (processor, 48000.0, 512);
        // Prepared at 48000 first, so ending at 44100 shows the unusable rate was replaced rather
        // than ignored.
        processor.prepareToPlay (rate, 512);
        EXPECT_EQ (processor.currentSampleRate, 44100.0) << rate;
        // 794 matches 18 ms at 44100 (793.8 rounded), as 864 and 1728 do at 48000 and 96000.
        EXPECT_EQ (processor.getLatencySamples(), 794) << rate;
    }
}

TEST (AudioCallback, LatencyIsReportedOnlyWhenItChanges)
{
    VelmoraAudioProcessor processor;
    HostNotificationRecorder recorder (processor);

    prepare (processor, 48000.0, 512);
    EXPECT_EQ (processor.getLatencySamples(), 864);
    EXPECT_EQ (recorder.latencyNotifications, 1);

    // Preparing again at the same rate gives the same latency and no second notification.
    prepare (processor, 48000.0, 512);
    EXPECT_EQ (recorder.latencyNotifications, 1);

    prepare (processor, 96000.0, 512);
    EXPECT_EQ (processor.getLatencySamples(), 1728);
    EXPECT_EQ (recorder.latencyNotifications, 2);
}

TEST (AudioCallback, MainSignalComesOutDelayedByTheLatencyWithMixAtZero)
{
    VelmoraAudioProcessor processor;
    setPlainValue (processor, "mix", 0.0f);
    prepare (processor, 44100.0, 2048);

    // The engine glides from its own defaults for a few tens of
    // milliseconds; after that the warped band is mixed out completely.
    BlockRunner runner (processor, 2048);
    // 20 blocks of 2048 are 40960 samples of warm-up, well past the glide.
    for (int block = 0; block < 20; ++block)
        runner.run (2048, 0.0f);

    const long first = runner.position;
    runner.run (2048, 0.0f);
    for (int i = 0; i < 2048; ++i)
    {
        // Each output sample must equal, bit for bit, the input from 794 samples earlier, on both
        // channels.
        const auto delayed = static_cast<double> (first + i - 794);
        const auto expected = static_cast<float> (0.5 * std::sin (2.0 * pi * 110.0 * delayed / 44100.0));
        ASSERT_EQ (runner.buffer.getSample (0, i), expected) << i;
        ASSERT_EQ (runner.buffer.getSample (1, i), expected) << i;
    }
}

TEST (AudioCallback, StatusIsNoBusWhileTheSidechainIsDisabled)
{
    VelmoraAudioProcessor processor;
    prepare (processor, 44100.0, 512);
    BlockRunner runner (processor, 512);
    runner.run (512, 0.5f);
    // Without the sidechain bus, even a 0.5 sidechain level reports noBus.
    EXPECT_EQ (processor.sidechainStatus.load(), SidechainStatus::noBus);
}

TEST (AudioCallback, SilentSidechainFallsBackToMainAfterHalfASecond)
{
    VelmoraAudioProcessor processor;
    enableSidechain (processor, true);
    setPlainValue (processor, "scEnable", 1.0f);
    setPlainValue (processor, "scFallback", 1.0f);
    prepare (processor, 44100.0, 512);
    BlockRunner runner (processor, 512);

    // 43 blocks of 512 are 22016 samples, not more than 22050.
    for (int block = 1; block <= 43; ++block)
    {
        runner.run (512, 0.0f);
        ASSERT_EQ (processor.sidechainStatus.load(), SidechainStatus::silent) << block;
    }
    // Half a second at 44100 is 22050 samples; this 44th block brings the count to 22528, past it.
    runner.run (512, 0.0f);
    EXPECT_EQ (processor.sidechainStatus.load(), SidechainStatus::fallbackToMain);
    EXPECT_EQ (processor.sidechainMonitor.getSilentSamples(), 44 * 512);

    // Any signal clears the count at once.
    runner.run (512, 0.5f);
    EXPECT_EQ (processor.sidechainStatus.load(), SidechainStatus::signal);
    EXPECT_EQ (processor.sidechainMonitor.getSilentSamples(), 0);

    // A silent block after signal reports silent, not fallback, because the count starts again
    // from zero.
    runner.run (512, 0.0f);
    EXPECT_EQ (processor.sidechainStatus.load(), SidechainStatus::silent);
}

TEST (AudioCallback, FallbackNeedsBothSwitches)
{
    for (const auto& [scEnable, scFallback] : { std::pair { 0.0f, 1.0f }, std::pair { 1.0f, 0.0f } })
    {
        VelmoraAudioProcessor processor;
        enableSidechain (processor, true);
        setPlainValue (processor, "scEnable", scEnable);
        setPlainValue (processor, "scFallback", scFallback);
        prepare (processor, 44100.0, 4096);
        BlockRunner runner (processor, 4096);
        // 10 blocks of 4096 are 40960 samples, far beyond half a second, yet with either switch
        // off the status stays silent.
        for (int block = 0; block < 10; ++block)
            runner.run (4096, 0.0f);
        EXPECT_EQ (processor.sidechainStatus.load(), SidechainStatus::silent);
    }
}

TEST (AudioCallback, PeakOfExactlyTheThresholdCountsAsSilent)
{
    VelmoraAudioProcessor processor;
    enableSidechain (processor, true);
    prepare (processor, 44100.0, 256);
    BlockRunner runner (processor, 256);

    // A constant 1.0e-4 has a peak equal to the threshold and still counts as silent.
    runner.run (256, 1.0e-4f);
    EXPECT_EQ (processor.sidechainStatus.load(), SidechainStatus::silent);
    EXPECT_EQ (processor.sidechainMonitor.getSilentSamples(), 256);

    // A negative level just past the threshold counts as signal, so the peak is taken by
    // magnitude.
    runner.run (256, -1.0001e-4f);
    EXPECT_EQ (processor.sidechainStatus.load(), SidechainStatus::signal);
}

TEST (AudioCallback, SilentCountSurvivesDisablingTheBusAndNeverOverflows)
{
    VelmoraAudioProcessor processor;
    enableSidechain (processor, true);
    prepare (processor, 44100.0, 512);
    BlockRunner runner (processor, 512);

    silentFor (processor, 30000);
    // With the bus disabled, the count is held, neither reset nor advanced.
    enableSidechain (processor, false);
    runner.run (512, 0.0f);
    EXPECT_EQ (processor.sidechainStatus.load(), SidechainStatus::noBus);
    EXPECT_EQ (processor.sidechainMonitor.getSilentSamples(), 30000);

    enableSidechain (processor, true);
    runner.run (512, 0.0f);
    EXPECT_EQ (processor.sidechainMonitor.getSilentSamples(), 30512);

    // 100 short of 2^28, one 512-sample block would pass it by 412; the count stops at 2^28.
    silentFor (processor, (1 << 28) - 100);
    runner.run (512, 0.0f);
    EXPECT_EQ (processor.sidechainMonitor.getSilentSamples(), 1 << 28);

    // Preparing again is what resets the count.
    processor.prepareToPlay (44100.0, 512);
    EXPECT_EQ (processor.sidechainMonitor.getSilentSamples(), 0);
}

TEST (AudioCallback, SidechainIsOnlyHeardWithExternalSidechainOn)
{
    // Same main input; one instance also gets a loud sidechain but has
    // External Sidechain off, so its detectors must hear the main input.
    VelmoraAudioProcessor withBus, withoutBus;
    enableSidechain (withBus, true);
    // scEnable is set on neither instance, so both use the same detection path.
    for (auto* p : { &withBus, &withoutBus })
    {
        setPlainValue (*p, "detectMode", 0.0f);
        prepare (*p, 44100.0, 512);
    }

    BlockRunner a (withBus, 512), b (withoutBus, 512);
    for (int block = 0; block < 40; ++block)
    {
        // Every eighth block sends 0.9 on the sidechain; outputs must still match sample for
        // sample.
        a.run (512, block % 8 == 0 ? 0.9f : 0.0f);
        b.run (512, 0.0f);
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (a.buffer.getSample (0, i), b.buffer.getSample (0, i)) << block << ":" << i;
    }
    EXPECT_EQ (withoutBus.sidechainStatus.load(), SidechainStatus::noBus);
}

TEST (AudioCallback, HostBypassPassesTheInputThroughAndFreezesTheStatus)
{
    VelmoraAudioProcessor processor;
    enableSidechain (processor, true);
    prepare (processor, 44100.0, 512);
    BlockRunner runner (processor, 512);
    runner.run (512, 0.5f);
    ASSERT_EQ (processor.sidechainStatus.load(), SidechainStatus::signal);
    const int queued = processor.analysisQueue.getNumReady();

    juce::AudioBuffer<float> buffer (4, 512);
    for (int ch = 0; ch < 4; ++ch)
        for (int i = 0; i < 512; ++i)
            buffer.setSample (ch, i, ch < 2 ? 0.001f * static_cast<float> (i) : 0.0f);
    // A copy of the input to compare against after the bypassed call.
    const juce::AudioBuffer<float> input (buffer);

    juce::MidiBuffer midi;
    processor.processBlockBypassed (buffer, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), input.getSample (ch, i));
    EXPECT_EQ (processor.sidechainStatus.load(), SidechainStatus::signal);
    // The bypassed block queued no analysis frames and left the status as the last processed block
    // set it.
    EXPECT_EQ (processor.analysisQueue.getNumReady(), queued);
}

TEST (AudioCallback, PublishesTheTrackedFrequency)
{
    // Follow on a manual 20 kHz trigger: the trigger frequency is held below
    // 0.45 times the sample rate, so 19845 Hz at 44.1 kHz.
    VelmoraAudioProcessor processor;
    setPlainValue (processor, "freqSource", 0.0f);
    setPlainValue (processor, "triggerFreq", 20000.0f);
    prepare (processor, 44100.0, 512);
    BlockRunner runner (processor, 512);

    // 200 blocks of 512 give the tracker about 2.3 s to settle.
    for (int block = 0; block < 200; ++block)
        runner.run (512, 0.0f);
    EXPECT_EQ (processor.trackedFrequency.load(), 19845.0f);
}

TEST (AudioCallback, AllocationCounterSeesAllocations)
{
    static std::vector<std::unique_ptr<int>> kept; // escapes, so the allocation stays
    velmora::test::ScopedAllocationCounter counter;
    kept.push_back (std::make_unique<int> (1));
    // Shows the counter works at all, so a zero in the next test means something.
    EXPECT_GE (counter.count(), 1);
}

TEST (AudioCallback, ProcessBlockAllocatesNothingUnderAutomation)
{
    VelmoraAudioProcessor processor;
    enableSidechain (processor, true);
    setPlainValue (processor, "scEnable", 1.0f);
    setPlainValue (processor, "scFallback", 1.0f);
    prepare (processor, 44100.0, 512);
    BlockRunner runner (processor, 512);
    runner.run (512, 0.0f); // let lazily built framework state settle

    long allocations = 0;
    // Over 400 blocks, detectMode flips every 50, alignMode steps through 0 to 3 every 100,
    // horizonMode through 0 to 2 every 30, mass sweeps 0 to 0.99, and horizon climbs from 100 to
    // 16060.
    for (int block = 0; block < 400; ++block)
    {
        // Automation between blocks walks the engine through its modes.
        setPlainValue (processor, "detectMode", static_cast<float> ((block / 50) % 2));
        setPlainValue (processor, "alignMode", static_cast<float> ((block / 100) % 4));
        setPlainValue (processor, "horizonMode", static_cast<float> ((block / 30) % 3));
        setPlainValue (processor, "mass", static_cast<float> (block % 100) / 100.0f);
        setPlainValue (processor, "horizon", 100.0f + 40.0f * static_cast<float> (block));

        // The counter covers only the processBlock call, not the parameter changes above it.
        velmora::test::ScopedAllocationCounter counter;
        // Every seventh block is only 37 samples, and the sidechain alternates between 0.5 and
        // silence every 60 blocks, so status switching is exercised too.
        runner.run (block % 7 == 0 ? 37 : 512, (block / 60) % 2 == 0 ? 0.5f : 0.0f);
        allocations += counter.count();
    }
    EXPECT_EQ (allocations, 0);
}
} // namespace
