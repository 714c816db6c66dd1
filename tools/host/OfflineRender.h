#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora::host
{
struct RenderResult
{
    juce::AudioBuffer<float> output; // same length as the input, aligned with it
    int latencySamples = 0;          // what the plug-in reported and what was trimmed
};

// Renders a whole signal through a prepared plug-in the way a DAW bounces a
// track with delay compensation: the input is followed by `latency` samples
// of silence so nothing is cut off at the end, and the first `latency` output
// samples are dropped so the output lines up with the input.
RenderResult renderCompensated (juce::AudioPluginInstance& plugin,
                                const juce::AudioBuffer<float>& mainIn,
                                const juce::AudioBuffer<float>* sidechainIn,
                                int blockSize);
} // namespace velmora::host
