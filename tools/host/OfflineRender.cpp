/*
 * Bounces whole in-memory buffers through a plug-in with delay compensation. A BufferSource feeds
 * renderStream from the main buffer and the optional sidechain buffer. A BufferSink copies what
 * renderStream writes into an output buffer sized like the main input. Each keeps its own running
 * position, so blocks have to be read and written in order without gaps. The latency is passed to
 * renderStream along with the length and block size.
 */
#include "host/OfflineRender.h"

#include "host/RenderStream.h"

namespace velmora::host
{
namespace
{
    // Reads whole buffers a block at a time. A sidechain shorter than the
    // main input is followed by silence, a longer one is cut, and one with
    // fewer channels than the bus repeats its last channel.
    class BufferSource final : public RenderSource
    {
    public:
        BufferSource (const juce::AudioBuffer<float>& mainIn, const juce::AudioBuffer<float>* sidechainIn)
            : mainSignal (mainIn), sidechainSignal (sidechainIn)
        {
        }

        juce::Result read (juce::AudioBuffer<float>& main, juce::AudioBuffer<float>& sidechain, int numSamples) override
        {
            copyFrom (mainSignal, main, numSamples);

            if (sidechainSignal != nullptr)
                copyFrom (*sidechainSignal, sidechain, numSamples);
            else
                sidechain.clear (0, numSamples);

            // One position serves both inputs, which keeps main and sidechain aligned sample for
            // sample.
            position += numSamples;
            return juce::Result::ok();
        }

    private:
        void copyFrom (const juce::AudioBuffer<float>& signal, juce::AudioBuffer<float>& block, int numSamples) const
        {
            // Example: a 1000-sample signal at position 960 with a 64-sample block has 40 samples
            // available, and the last 24 are cleared. Past the end, as in the latency tail, it is
            // 0 and the whole block is silence.
            const auto available = juce::jlimit (0, numSamples, signal.getNumSamples() - position);

            for (int ch = 0; ch < block.getNumChannels(); ++ch)
            {
                if (signal.getNumChannels() > 0 && available > 0)
                    block.copyFrom (ch, 0, signal, juce::jmin (ch, signal.getNumChannels() - 1), position, available);

                block.clear (ch, available, numSamples - available);
            }
        }

        const juce::AudioBuffer<float>& mainSignal;
        const juce::AudioBuffer<float>* sidechainSignal;
        int position = 0;
    };

    class BufferSink final : public RenderSink
    {
    public:
        explicit BufferSink (juce::AudioBuffer<float>& destination) : output (destination) {}

        juce::Result write (const juce::AudioBuffer<float>& block, int start, int numSamples) override
        {
            // Each output channel takes the same channel of block from start, so block needs at
            // least as many channels as output.
            for (int ch = 0; ch < output.getNumChannels(); ++ch)
                output.copyFrom (ch, position, block, ch, start, numSamples);

            position += numSamples;
            return juce::Result::ok();
        }

    private:
        juce::AudioBuffer<float>& output;
        int position = 0;
    };
} // namespace

RenderResult renderCompensated (juce::AudioPluginInstance& plugin,
                                const juce::AudioBuffer<float>& mainIn,
                                const juce::AudioBuffer<float>* sidechainIn,
                                int blockSize)
{
    RenderResult result;
    // A negative reported latency counts as zero.
    result.latencySamples = juce::jmax (0, plugin.getLatencySamples());
    result.output.setSize (plugin.getMainBusNumOutputChannels(), mainIn.getNumSamples());

    BufferSource source (mainIn, sidechainIn);
    BufferSink sink (result.output);
    // The render length is the main input's length, which output was sized to above.
    renderStream (plugin, { mainIn.getNumSamples(), blockSize, result.latencySamples, false }, source, sink);
    return result;
}
} // namespace velmora::host
