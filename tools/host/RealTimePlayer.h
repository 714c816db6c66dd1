#pragma once

#include "host/BlockProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace velmora::host
{
/** Plays a signal through a prepared plug-in on an audio thread of its own,
    one block at a time at the pace of real time, as a DAW's audio callback
    does while the user listens (the signal loops). Meanwhile the message
    thread is free to run the plug-in's view. */
class RealTimePlayer : private juce::Thread
{
public:
    /** `sidechain` may be null (silence on the sidechain bus). The signals
        must outlive the player. */
    RealTimePlayer (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& main,
                    const juce::AudioBuffer<float>* sidechain, double sampleRate, int blockSize);
    ~RealTimePlayer() override;

    void play();
    void stop();

    /** Blocks processed since play(). */
    juce::int64 getBlocksPlayed() const noexcept { return blocksPlayed.load(); }

private:
    void run() override;

    BlockProcessor processor;
    const juce::AudioBuffer<float>& mainIn;
    const juce::AudioBuffer<float>* sidechainIn;
    juce::AudioBuffer<float> mainOut;
    const double sampleRate;
    const int blockSize;
    std::atomic<juce::int64> blocksPlayed { 0 };
};
} // namespace velmora::host
