/*
 * Checks the fixed answers a fresh processor gives the framework, and the starting values of its
 * shared state. It also checks that program calls change nothing, how its buses are declared, and
 * which layouts isBusesLayoutSupported accepts. Each table case builds a layout with the main
 * input, the sidechain as second input, and one output.
 */
#include "ProcessorFixture.h"

namespace
{
using juce::AudioChannelSet;

// Besides the framework answers, the analysis queue must hold 2048 slots with none ready. Every
// frame starts at playback rate 1 and 55 Hz, the same as trackedFrequency.
TEST (ProcessorIdentity, FreshInstanceAnswersTheFrameworksQuestions)
{
    VelmoraAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "VELMORA");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.05);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());

    EXPECT_EQ (processor.sidechainStatus.load(), velmora::SidechainStatus::noBus);
    EXPECT_EQ (processor.trackedFrequency.load(), 55.0f);
    // The sample rate already holds 44100 before any prepareToPlay call.
    EXPECT_EQ (processor.currentSampleRate, 44100.0);
    EXPECT_EQ (processor.sidechainMonitor.getSilentSamples(), 0);
    EXPECT_EQ (processor.uiWidth.load(), 780);
    EXPECT_FALSE (processor.uiWidthSet.load());
    EXPECT_EQ (velmora::AnalysisQueue::capacity, 2048);
    EXPECT_EQ (processor.analysisQueue.getSlots().size(), 2048u);
    EXPECT_EQ (processor.analysisQueue.getNumReady(), 0);

    for (const auto& frame : processor.analysisQueue.getSlots())
    {
        EXPECT_EQ (frame.detector, 0.0f);
        EXPECT_EQ (frame.offsetMs, 0.0f);
        EXPECT_EQ (frame.playbackRate, 1.0f);
        EXPECT_EQ (frame.level, 0.0f);
        EXPECT_EQ (frame.frequencyHz, 55.0f);
        EXPECT_EQ (frame.sumChangeDb, 0.0f);
    }
}

// With a single program, selecting program 3 and renaming are both ignored.
TEST (ProcessorIdentity, ProgramChangesChangeNothing)
{
    VelmoraAudioProcessor processor;
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
}

// Two inputs and one output. The sidechain starts disabled even though its default layout is
// stereo, so enableSidechain must switch it on.
TEST (ProcessorIdentity, DeclaresMainAndDisabledSidechainBuses)
{
    VelmoraAudioProcessor processor;
    ASSERT_EQ (processor.getBusCount (true), 2);
    ASSERT_EQ (processor.getBusCount (false), 1);

    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (true, 0)->getCurrentLayout(), AudioChannelSet::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (false, 0)->getCurrentLayout(), AudioChannelSet::stereo());
    EXPECT_EQ (processor.getBus (true, 1)->getName(), "Sidechain");
    EXPECT_FALSE (processor.getBus (true, 1)->isEnabled());
    EXPECT_EQ (processor.getBus (true, 1)->getDefaultLayout(), AudioChannelSet::stereo());
}

struct LayoutCase
{
    AudioChannelSet in;
    AudioChannelSet out;
    AudioChannelSet sidechain;
    bool expected;
};

// From the table: main input and output must match and be mono or stereo. The sidechain may be
// disabled, mono or stereo; a three-channel LCR sidechain is refused, and so is a layout with
// everything disabled.
TEST (ProcessorIdentity, AcceptsMonoOrStereoMainWithAnyMonoOrStereoSidechain)
{
    const auto mono = AudioChannelSet::mono();
    const auto stereo = AudioChannelSet::stereo();
    const auto off = AudioChannelSet::disabled();
    const LayoutCase cases[] {
        { stereo, stereo, off, true },
        { mono, mono, off, true },
        { stereo, stereo, mono, true },
        { mono, mono, stereo, true },
        { stereo, stereo, stereo, true },
        { mono, stereo, off, false },
        { stereo, mono, off, false },
        { AudioChannelSet::create5point1(), AudioChannelSet::create5point1(), off, false },
        { stereo, stereo, AudioChannelSet::createLCR(), false },
        { off, off, off, false },
    };

    VelmoraAudioProcessor processor;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        // The sidechain goes in as the second input bus, matching the declared bus order.
        layout.inputBuses.add (c.sidechain);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.expected)
            << c.in.getDescription() << " -> " << c.out.getDescription() << ", sidechain " << c.sidechain.getDescription();
    }

    // No output bus at all: the empty set is neither mono nor stereo.
    juce::AudioProcessor::BusesLayout noOutput;
    // With no output bus the layout fails, even though the input is stereo.
    noOutput.inputBuses.add (stereo);
    EXPECT_FALSE (processor.isBusesLayoutSupported (noOutput));

    // A single input bus means no sidechain, which is fine.
    juce::AudioProcessor::BusesLayout noSidechain;
    noSidechain.inputBuses.add (stereo);
    noSidechain.outputBuses.add (stereo);
    EXPECT_TRUE (processor.isBusesLayoutSupported (noSidechain));
}
} // namespace
