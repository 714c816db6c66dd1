#include "ProcessorFixture.h"

#include <array>
#include <atomic>
#include <thread>
#include <vector>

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
    const int before = processor.analysisQueue.getNumReady();
    processor.processBlock (buffer, midi);
    return processor.analysisQueue.getNumReady() - before;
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
    EXPECT_EQ (processor.analysisQueue.getNumReady(), 2047);
    EXPECT_EQ (runBlock (processor, 32768), 0);

    // The editor reads 10: free space 11, so the next block queues 10, and
    // those are the block's first 10 frames, read after everything older.
    std::vector<velmora::AnalysisFrame> read (velmora::AnalysisQueue::capacity);
    ASSERT_EQ (processor.analysisQueue.drain (read.data(), 10), 10);

    EXPECT_EQ (runBlock (processor, 32768), 10);
    ASSERT_EQ (processor.engine.getNumFrames(), 128);
    ASSERT_EQ (processor.analysisQueue.drain (read.data(), velmora::AnalysisQueue::capacity), 2047);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE (sameFrame (read[static_cast<size_t> (2037 + i)], processor.engine.getFrames()[i])) << i;
}

/** A frame whose six fields all follow from its number, so a frame read
    half written, or the wrong frame, shows. */
velmora::AnalysisFrame numbered (int n)
{
    const auto x = static_cast<float> (n);
    return { x, x + 0.25f, x + 0.5f, -x, 2.0f * x, x - 0.75f };
}

TEST (AnalysisQueue, QueuesTheFirstFramesThatFitAndKeepsOneSlotFree)
{
    velmora::AnalysisQueue queue;
    std::vector<velmora::AnalysisFrame> frames;
    for (int n = 0; n < 2100; ++n)
        frames.push_back (numbered (n));

    EXPECT_EQ (queue.push (frames.data(), 2000), 2000);
    EXPECT_EQ (queue.push (frames.data() + 2000, 100), 47);
    EXPECT_EQ (queue.push (frames.data(), 1), 0);

    std::vector<velmora::AnalysisFrame> read (velmora::AnalysisQueue::capacity);
    ASSERT_EQ (queue.drain (read.data(), 10), 10);
    EXPECT_TRUE (sameFrame (read[9], numbered (9)));

    std::vector<velmora::AnalysisFrame> later;
    for (int n = 5000; n < 5128; ++n)
        later.push_back (numbered (n));
    EXPECT_EQ (queue.push (later.data(), 128), 10);

    ASSERT_EQ (queue.drain (read.data(), velmora::AnalysisQueue::capacity), 2047);
    EXPECT_TRUE (sameFrame (read[0], numbered (10)));
    EXPECT_TRUE (sameFrame (read[2036], numbered (2046)));
    EXPECT_TRUE (sameFrame (read[2037], numbered (5000)));
    EXPECT_TRUE (sameFrame (read[2046], numbered (5009)));
    EXPECT_EQ (queue.drain (read.data(), 1), 0);
}

TEST (AnalysisQueue, AReaderOnAnotherThreadGetsExactlyWhatWasQueuedInOrder)
{
    velmora::AnalysisQueue queue;
    constexpr int totalFrames = 400000;
    std::vector<int> queued;
    queued.reserve (totalFrames);
    std::atomic<bool> writerDone { false };

    // Blocks of 1 to 128 frames as the audio thread writes them; whatever
    // does not fit is dropped, and the writer notes what was queued.
    std::thread writer ([&]
    {
        std::array<velmora::AnalysisFrame, 128> block;
        for (int next = 0, size = 1; next < totalFrames; size = size % 128 + 1)
        {
            const int count = std::min (size, totalFrames - next);
            for (int i = 0; i < count; ++i)
                block[static_cast<size_t> (i)] = numbered (next + i);

            const int accepted = queue.push (block.data(), count);
            for (int i = 0; i < accepted; ++i)
                queued.push_back (next + i);

            next += count;
            if (accepted < count)
                std::this_thread::yield();
        }
        writerDone = true;
    });

    // The editor's side: batches of at most 256 until the writer is done
    // and nothing waits any more.
    std::vector<velmora::AnalysisFrame> received;
    std::array<velmora::AnalysisFrame, velmora::AnalysisQueue::drainBatch> batch;
    for (;;)
    {
        const bool finished = writerDone.load();
        const int count = queue.drain (batch.data(), static_cast<int> (batch.size()));
        received.insert (received.end(), batch.begin(), batch.begin() + count);
        if (count == 0 && finished)
            break;
        if (count == 0)
            std::this_thread::yield();
    }
    writer.join();

    ASSERT_FALSE (queued.empty());
    ASSERT_EQ (received.size(), queued.size());
    for (size_t i = 0; i < received.size(); ++i)
        ASSERT_TRUE (sameFrame (received[i], numbered (queued[i]))) << "frame " << i << " should be number " << queued[i];
}
} // namespace
