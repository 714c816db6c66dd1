/*
 * Two render sources that fill the caller's main and sidechain buffers one block at a time: one
 * from a running demo generator, one from WAV readers; both always report success.
 */
#include "render/InputSources.h"

namespace velmora::render
{
DemoSource::DemoSource (double sampleRate) : demo (sampleRate) {}

juce::Result DemoSource::read (juce::AudioBuffer<float>& main, juce::AudioBuffer<float>& sidechain, int numSamples)
{
    // The renderer sets the buses to a stereo main input and a mono sidechain.
    jassert (main.getNumChannels() == 2 && sidechain.getNumChannels() == 1);
    demo.render (numSamples, main.getWritePointer (0), main.getWritePointer (1), sidechain.getWritePointer (0));
    return juce::Result::ok();
}

FileSource::FileSource (std::unique_ptr<WavInput> mainInput, std::unique_ptr<WavInput> sidechainInput)
    : mainFile (std::move (mainInput)), sidechainFile (std::move (sidechainInput))
{
}

juce::Result FileSource::read (juce::AudioBuffer<float>& main, juce::AudioBuffer<float>& sidechain, int numSamples)
{
    // The main reader is used without a null check, so a FileSource needs a main input; only the
    // sidechain may be absent.
    mainFile->readNext (main, numSamples);

    // Without a sidechain file the sidechain buffer is left exactly as the caller handed it.
    if (sidechainFile != nullptr)
        sidechainFile->readNext (sidechain, numSamples);

    return juce::Result::ok();
}
} // namespace velmora::render
