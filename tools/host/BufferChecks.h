#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora::host
{
// Highest sample magnitude over all channels.
float peak (const juce::AudioBuffer<float>& buffer);

// Whether every sample of every channel is finite.
bool allFinite (const juce::AudioBuffer<float>& buffer);
} // namespace velmora::host
