#include "host/OfflineRender.h"

#include "host/BlockProcessor.h"

namespace velmora::host
{
namespace
{
    // The signal cut or padded with silence to exactly `length` samples.
    juce::AudioBuffer<float> fittedTo (const juce::AudioBuffer<float>& signal, int length)
    {
        juce::AudioBuffer<float> fitted (signal.getNumChannels(), length);
        fitted.clear();

        for (int ch = 0; ch < signal.getNumChannels(); ++ch)
            fitted.copyFrom (ch, 0, signal, ch, 0, juce::jmin (length, signal.getNumSamples()));

        return fitted;
    }
} // namespace

RenderResult renderCompensated (juce::AudioPluginInstance& plugin,
                                const juce::AudioBuffer<float>& mainIn,
                                const juce::AudioBuffer<float>* sidechainIn,
                                int blockSize)
{
    RenderResult result;
    result.latencySamples = juce::jmax (0, plugin.getLatencySamples());

    const auto paddedLength = mainIn.getNumSamples() + result.latencySamples;
    const auto paddedMain = fittedTo (mainIn, paddedLength);
    juce::AudioBuffer<float> paddedSidechain;

    if (sidechainIn != nullptr)
        paddedSidechain = fittedTo (*sidechainIn, paddedLength);

    const auto rendered = processInBlocks (plugin, paddedMain, sidechainIn != nullptr ? &paddedSidechain : nullptr, blockSize);

    result.output.setSize (rendered.getNumChannels(), mainIn.getNumSamples());

    for (int ch = 0; ch < rendered.getNumChannels(); ++ch)
        result.output.copyFrom (ch, 0, rendered, ch, result.latencySamples, mainIn.getNumSamples());

    return result;
}
} // namespace velmora::host
