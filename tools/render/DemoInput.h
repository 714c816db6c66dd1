#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora::render
{
// The built-in demo: a stereo bass line for the main input and a mono kick
// pattern for the sidechain, both `numSamples` long.
struct DemoInput
{
    juce::AudioBuffer<float> bass;
    juce::AudioBuffer<float> kick;
};

DemoInput makeDemoInput (double sampleRate, int numSamples);
} // namespace velmora::render
