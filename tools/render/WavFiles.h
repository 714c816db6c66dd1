#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora::render
{
struct LoadedAudio
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

juce::Result readWav (const juce::File& file, LoadedAudio& audio);

// 24-bit PCM, or 32-bit float when `asFloat`.
juce::Result writeWav (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, bool asFloat);
} // namespace velmora::render
