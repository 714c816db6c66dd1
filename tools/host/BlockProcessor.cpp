/*
 * Drives a loaded plug-in the way a DAW would. The prepare helpers reset the plug-in and prepare
 * it for either offline or live rendering. BlockProcessor then copies each block's main input,
 * followed by any sidechain input, into one preallocated buffer, runs the plug-in in place, and
 * copies the main output channels back. processInBlocks runs a whole signal through one
 * BlockProcessor in consecutive blocks.
 */
#include "host/BlockProcessor.h"

#include "host/PluginLatency.h"

namespace velmora::host
{
static void prepare (juce::AudioPluginInstance& plugin, double sampleRate, int maxBlockSize, bool offline)
{
    // Resources are released first so that a plug-in already prepared at another rate or block
    // size starts over.
    plugin.releaseResources();
    // The real-time flag is set before prepareToPlay so the plug-in already knows its mode while
    // preparing.
    plugin.setNonRealtime (offline);
    plugin.prepareToPlay (sampleRate, maxBlockSize);
    refreshLatency (plugin);
}

void prepareOffline (juce::AudioPluginInstance& plugin, double sampleRate, int maxBlockSize)
{
    prepare (plugin, sampleRate, maxBlockSize, true);
}

void prepareRealtime (juce::AudioPluginInstance& plugin, double sampleRate, int maxBlockSize)
{
    prepare (plugin, sampleRate, maxBlockSize, false);
}

// Because the plug-in processes in place, the buffer needs as many channels as the larger of the
// input and output counts, and at least one.
BlockProcessor::BlockProcessor (juce::AudioPluginInstance& pluginToDrive, int maxBlock)
    : plugin (pluginToDrive),
      maxBlockSize (juce::jmax (1, maxBlock)),
      buffer (juce::jmax (1, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), maxBlockSize)
{
}

static void copyChannels (juce::AudioBuffer<float>& destination, int firstChannel, int numChannels,
                          const juce::AudioBuffer<float>* source, int start, int numSamples)
{
    for (int ch = 0; ch < numChannels; ++ch)
    {
        // With a null source or one without channels, the bus is fed silence. A mono kick sent to
        // a stereo bus fills both channels from channel 0, since jmin (1, 0) is 0.
        if (source == nullptr || source->getNumChannels() == 0)
            destination.clear (firstChannel + ch, 0, numSamples);
        else
            destination.copyFrom (firstChannel + ch, 0, *source,
                                  juce::jmin (ch, source->getNumChannels() - 1), start, numSamples);
    }
}

void BlockProcessor::process (const juce::AudioBuffer<float>& mainIn,
                              const juce::AudioBuffer<float>* sidechainIn,
                              juce::AudioBuffer<float>& mainOut,
                              int start,
                              int numSamples,
                              bool bypassed)
{
    // The block must fit within the storage allocated in the constructor.
    jassert (numSamples <= maxBlockSize);

    // A view of the preallocated storage with the block's length.
    juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), numSamples);
    // Clearing ensures that output-only channels and a disabled sidechain start silent rather than
    // holding the previous block.
    block.clear();

    const auto mainChannels = plugin.getMainBusNumInputChannels();
    copyChannels (block, 0, mainChannels, &mainIn, start, numSamples);

    // The sidechain is the second input bus, and its channels follow the main ones.
    if (auto* sidechainBus = plugin.getBus (true, 1); sidechainBus != nullptr && sidechainBus->isEnabled())
        copyChannels (block, mainChannels, sidechainBus->getNumberOfChannels(), sidechainIn, start, numSamples);

    // Clearing the MIDI stops whatever the plug-in wrote last block from being fed back in.
    midi.clear();

    if (bypassed)
        plugin.processBlockBypassed (block, midi);
    else
        plugin.processBlock (block, midi);

    // Only as many output channels are copied as both the bus and mainOut have.
    const auto outputChannels = juce::jmin (plugin.getMainBusNumOutputChannels(), mainOut.getNumChannels());

    for (int ch = 0; ch < outputChannels; ++ch)
        mainOut.copyFrom (ch, start, block, ch, 0, numSamples);
}

juce::AudioBuffer<float> processInBlocks (juce::AudioPluginInstance& plugin,
                                          const juce::AudioBuffer<float>& mainIn,
                                          const juce::AudioBuffer<float>* sidechainIn,
                                          int blockSize)
{
    juce::AudioBuffer<float> out (plugin.getMainBusNumOutputChannels(), mainIn.getNumSamples());
    out.clear();

    BlockProcessor processor (plugin, blockSize);

    // For 1000 samples in blocks of 512, this runs two blocks: 512 samples from 0 and 488 from
    // 512.
    for (int start = 0; start < mainIn.getNumSamples(); start += blockSize)
        processor.process (mainIn, sidechainIn, out, start, juce::jmin (blockSize, mainIn.getNumSamples() - start));

    return out;
}
} // namespace velmora::host
