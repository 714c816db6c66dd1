#include "ProcessorFixture.h"

namespace
{
// Processes one block of a quiet tone and returns how many frames it queued.
int runBlock (VelmoraAudioProcessor& processor, int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, 0.25f * std::sin (0.01f * static_cast<float> (i)));

    juce::MidiBuffer midi;
    const int before = processor.analysisFifo.getNumReady();
    processor.processBlock (buffer, midi);
    return processor.analysisFifo.getNumReady() - before;
}

void prepare (VelmoraAudioProcessor& processor)
{
    processor.setRateAndBufferSizeDetails (44100.0, 32768);
    processor.prepareToPlay (44100.0, 32768);
}

bool sameFrame (const velmora::AnalysisFrame& a, const velmora::AnalysisFrame& b)
{
    return a.detector == b.detector && a.offsetMs == b.offsetMs && a.playbackRate == b.playbackRate
           && a.level == b.level && a.frequencyHz == b.frequencyHz && a.sumChangeDb == b.sumChangeDb;
}

TEST (AnalysisQueue, QueuesOneFramePer256SamplesAtMost128PerBlock)
{
    VelmoraAudioProcessor processor;
    prepare (processor);

    EXPECT_EQ (runBlock (processor, 255), 0);
    EXPECT_EQ (runBlock (processor, 1), 1);
    EXPECT_EQ (runBlock (processor, 40000), 128);
}

TEST (AnalysisQueue, KeepsOneSlotFreeAndDropsWhatDoesNotFit)
{
    VelmoraAudioProcessor processor;
    prepare (processor);

    // 15 full blocks queue 1920 frames; the 16th has room for 127 of 128.
    for (int block = 0; block < 15; ++block)
        ASSERT_EQ (runBlock (processor, 32768), 128);
    EXPECT_EQ (runBlock (processor, 32768), 127);
    EXPECT_EQ (processor.analysisFifo.getNumReady(), 2047);
    EXPECT_EQ (runBlock (processor, 32768), 0);

    // The editor reads 10: free space 11, so the next block queues 10, and
    // those are the block's first 10 frames.
    int start1, size1, start2, size2;
    processor.analysisFifo.prepareToRead (10, start1, size1, start2, size2);
    processor.analysisFifo.finishedRead (size1 + size2);

    const int writeStart = (processor.analysisFifo.getNumReady() + 10) % VelmoraAudioProcessor::analysisCapacity;
    EXPECT_EQ (runBlock (processor, 32768), 10);
    ASSERT_EQ (processor.engine.getNumFrames(), 128);
    for (int i = 0; i < 10; ++i)
    {
        const auto slot = static_cast<size_t> ((writeStart + i) % VelmoraAudioProcessor::analysisCapacity);
        EXPECT_TRUE (sameFrame (processor.analysisFrames[slot], processor.engine.getFrames()[i])) << i;
    }
}
} // namespace
