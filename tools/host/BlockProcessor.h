#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora::host
{
// Prepares the plug-in as an offline (non-real-time) render at the given
// rate; afterwards getLatencySamples() holds what the plug-in reports.
void prepareOffline (juce::AudioPluginInstance& plugin, double sampleRate, int maxBlockSize);

// The same for live playing (not an offline render), as while a user listens.
void prepareRealtime (juce::AudioPluginInstance& plugin, double sampleRate, int maxBlockSize);

// Feeds one host block at a time to a prepared plug-in: lays the main and
// sidechain input out in one process buffer the way a DAW does (main
// channels first, sidechain after) and hands back the main output. The
// buffer is allocated once, up front.
class BlockProcessor
{
public:
    BlockProcessor (juce::AudioPluginInstance& plugin, int maxBlockSize);

    // Processes samples [start, start + numSamples) of `mainIn` (and of
    // `sidechainIn` when the sidechain bus is enabled; null means silence)
    // and writes the main output to the same range of `mainOut`. A sidechain
    // signal with fewer channels than the bus repeats its last channel.
    // `bypassed` runs the host's bypass path instead of the plug-in's own.
    void process (const juce::AudioBuffer<float>& mainIn,
                  const juce::AudioBuffer<float>* sidechainIn,
                  juce::AudioBuffer<float>& mainOut,
                  int start,
                  int numSamples,
                  bool bypassed = false);

    int getMaxBlockSize() const noexcept { return maxBlockSize; }

private:
    juce::AudioPluginInstance& plugin;
    const int maxBlockSize;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};

// Processes a whole signal in blocks of `blockSize` (the last one shorter).
juce::AudioBuffer<float> processInBlocks (juce::AudioPluginInstance& plugin,
                                          const juce::AudioBuffer<float>& mainIn,
                                          const juce::AudioBuffer<float>* sidechainIn,
                                          int blockSize);
} // namespace velmora::host
