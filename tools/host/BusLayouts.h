#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora::host
{
// The plug-in's buses as a host addresses them: input 0 main, input 1
// sidechain, output 0 main. A disabled sidechain is juce::AudioChannelSet::disabled().
juce::AudioProcessor::BusesLayout makeLayout (const juce::AudioChannelSet& mainInput,
                                              const juce::AudioChannelSet& mainOutput,
                                              const juce::AudioChannelSet& sidechain);

// Main in == out, with or without a sidechain.
juce::AudioProcessor::BusesLayout makeLayout (const juce::AudioChannelSet& main,
                                              const juce::AudioChannelSet& sidechain);

// Asks the plug-in whether it takes the layout, without changing anything.
// The plug-in must not be prepared (a running VST3 component can't be asked).
bool acceptsLayout (juce::AudioPluginInstance& plugin, const juce::AudioProcessor::BusesLayout& layout);

// Stops processing and switches to the layout. False when the plug-in refuses it.
bool applyLayout (juce::AudioPluginInstance& plugin, const juce::AudioProcessor::BusesLayout& layout);
} // namespace velmora::host
