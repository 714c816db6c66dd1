/*
 * Streams a whole render through a BlockProcessor in fixed blocks. Each block pulls input from the
 * source, pads it with silence once the input is used up, processes it and hands the part past the
 * delay to the sink. Because length plus compensation samples are processed and compensation of
 * them are dropped, the sink receives exactly length samples, in order. The first failing read or
 * write ends the render with its result.
 */
#include "host/RenderStream.h"

#include "host/BlockProcessor.h"

namespace velmora::host
{
namespace
{
    int enabledSidechainChannels (juce::AudioPluginInstance& plugin)
    {
        // Input bus 1 is taken as the sidechain; a missing or disabled bus gives zero channels and
        // so a null sidechain when processing.
        if (auto* bus = plugin.getBus (true, 1); bus != nullptr && bus->isEnabled())
            return bus->getNumberOfChannels();

        return 0;
    }
} // namespace

juce::Result renderStream (juce::AudioPluginInstance& plugin, const StreamShape& shape, RenderSource& source, RenderSink& sink)
{
    // Clamped so that a zero or negative block size cannot stall the loop and a negative
    // compensation cannot shift the output.
    const auto blockSize = juce::jmax (1, shape.blockSize);
    const auto compensation = juce::jmax (0, shape.compensation);
    const auto sidechainChannels = enabledSidechainChannels (plugin);

    juce::AudioBuffer<float> main (plugin.getMainBusNumInputChannels(), blockSize);
    juce::AudioBuffer<float> sidechain (sidechainChannels, blockSize);
    juce::AudioBuffer<float> output (plugin.getMainBusNumOutputChannels(), blockSize);
    BlockProcessor processor (plugin, blockSize);

    // For example length 1000, compensation 300 and block size 512 give blocks of 512, 512 and 276
    // samples; the second holds 488 input samples and 24 of silence, and the sink gets 212, 512
    // and 276 samples.
    const auto paddedLength = shape.length + compensation;

    for (juce::int64 position = 0; position < paddedLength; position += blockSize)
    {
        const auto numSamples = (int) juce::jmin ((juce::int64) blockSize, paddedLength - position);
        const auto numInput = (int) juce::jlimit ((juce::int64) 0, (juce::int64) numSamples, shape.length - position);

        if (numInput > 0)
            if (auto result = source.read (main, sidechain, numInput); result.failed())
                return result;

        // Clears only the tail after the input, so a short read never leaves the previous block's
        // samples behind.
        for (int ch = 0; ch < main.getNumChannels(); ++ch)
            main.clear (ch, numInput, numSamples - numInput);

        for (int ch = 0; ch < sidechain.getNumChannels(); ++ch)
            sidechain.clear (ch, numInput, numSamples - numInput);

        processor.process (main, sidechainChannels > 0 ? &sidechain : nullptr, output, 0, numSamples, shape.bypassed);

        // Output sample k of the whole stream sits at position + k here; the
        // first `compensation` of them are the path's delay, not signal.
        const auto skip = (int) juce::jlimit ((juce::int64) 0, (juce::int64) numSamples, compensation - position);

        // Blocks that lie wholly within the delay write nothing.
        if (skip < numSamples)
            if (auto result = sink.write (output, skip, numSamples - skip); result.failed())
                return result;
    }

    return juce::Result::ok();
}
} // namespace velmora::host
