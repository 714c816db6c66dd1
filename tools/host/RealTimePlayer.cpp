/*
 * Runs a BlockProcessor on its own high-priority thread, feeding successive blocks of the looped
 * input at the rate a sound card would request them. play resets the block counter and starts the
 * thread. stop, also called by the destructor, asks run to exit and waits up to five seconds.
 */
#include "host/RealTimePlayer.h"

namespace velmora::host
{
RealTimePlayer::RealTimePlayer (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& main,
                                const juce::AudioBuffer<float>* sidechain, double rate, int block)
    : juce::Thread ("Velmora test host audio"),
      processor (plugin, block),
      mainIn (main),
      sidechainIn (sidechain),
      mainOut (main.getNumChannels(), main.getNumSamples()),
      sampleRate (rate),
      blockSize (block)
{
}

RealTimePlayer::~RealTimePlayer()
{
    stop();
}

void RealTimePlayer::play()
{
    blocksPlayed = 0;
    startThread (juce::Thread::Priority::highest);
}

void RealTimePlayer::stop()
{
    stopThread (5000);
}

void RealTimePlayer::run()
{
    const auto length = mainIn.getNumSamples();
    // For example 512 samples at 48000 Hz give about 10.67 ms per block.
    const auto blockMs = 1000.0 * blockSize / sampleRate;
    const auto startMs = juce::Time::getMillisecondCounterHiRes();
    int position = 0;

    while (! threadShouldExit())
    {
        const auto count = juce::jmin (blockSize, length - position);
        processor.process (mainIn, sidechainIn, mainOut, position, count);
        // A short final block is played as it is, then the position wraps to zero.
        position = position + count >= length ? 0 : position + count;
        const auto played = ++blocksPlayed;

        // Wait for the moment the next block is due, as a sound card's clock paces a DAW.
        const auto dueMs = startMs + static_cast<double> (played) * blockMs;
        // Deadlines count from the start time, not from the previous block, so waiting errors do
        // not accumulate and a late block is followed by unwaited ones until the schedule is met.
        const auto waitMs = dueMs - juce::Time::getMillisecondCounterHiRes();
        // The extra millisecond keeps the truncated wait from ending before the deadline.
        if (waitMs > 0.0)
            wait (static_cast<int> (waitMs) + 1);
    }
}
} // namespace velmora::host
