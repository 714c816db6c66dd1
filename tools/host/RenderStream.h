#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora::host
{
// Where a streamed render takes its input from, one host block at a time.
class RenderSource
{
public:
    virtual ~RenderSource() = default;

    // Fills samples [0, numSamples) of `main` (the plug-in's main input
    // channels) and of `sidechain` (its enabled sidechain bus's channels;
    // none without one) with the next stretch of input.
    virtual juce::Result read (juce::AudioBuffer<float>& main, juce::AudioBuffer<float>& sidechain, int numSamples) = 0;
};

// Where a streamed render hands its aligned output, in order.
class RenderSink
{
public:
    virtual ~RenderSink() = default;

    // Takes samples [start, start + numSamples) of `block`. A failure stops
    // the render and is passed on.
    virtual juce::Result write (const juce::AudioBuffer<float>& block, int start, int numSamples) = 0;
};

struct StreamShape
{
    juce::int64 length = 0; // input samples; the output has exactly as many
    int blockSize = 512;
    int compensation = 0;   // output samples to drop at the start: the delay of the path that runs
    bool bypassed = false;  // run the host's bypass in place of the plug-in's processing
};

// Renders through a prepared plug-in as a DAW bounces a track with delay
// compensation, without ever holding more than one block: the input is
// followed by `compensation` samples of silence so nothing is cut off at the
// end, and the first `compensation` output samples are dropped so the output
// lines up with the input. Blocks are cut from the first input sample on, so
// the plug-in sees the same blocks however the caller stores the signal.
juce::Result renderStream (juce::AudioPluginInstance& plugin, const StreamShape& shape, RenderSource& source, RenderSink& sink);
} // namespace velmora::host
