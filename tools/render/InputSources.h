#pragma once

#include "demo-signal/DemoSignal.h"
#include "host/RenderStream.h"
#include "render/WavInput.h"

#include <memory>

namespace velmora::render
{
// The generated demo: the bass line on the main input, the kick on the sidechain.
class DemoSource final : public host::RenderSource
{
public:
    explicit DemoSource (double sampleRate);

    juce::Result read (juce::AudioBuffer<float>& main, juce::AudioBuffer<float>& sidechain, int numSamples) override;

private:
    demo::DemoStream demo;
};

// WAV files: the main input and, when given, the sidechain (silence after
// its end when it is shorter than the main input).
class FileSource final : public host::RenderSource
{
public:
    FileSource (std::unique_ptr<WavInput> mainInput, std::unique_ptr<WavInput> sidechainInput);

    juce::Result read (juce::AudioBuffer<float>& main, juce::AudioBuffer<float>& sidechain, int numSamples) override;

private:
    std::unique_ptr<WavInput> mainFile, sidechainFile;
};
} // namespace velmora::render
