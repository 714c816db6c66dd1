#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace velmora::hosttest
{
// The bundle the suite checks, from $VELMORA_VST3_BUNDLE.
juce::File bundleUnderTest();

// A fresh instance of the plug-in with its default layout, not prepared.
// Fails the current test (and returns null) when it can't be loaded.
std::unique_ptr<juce::AudioPluginInstance> loadFreshInstance();

// Host parameter lookups that fail the test when the ID is unknown.
juce::AudioProcessorParameter& parameter (juce::AudioProcessor& plugin, const char* stringId);
void setPlain (juce::AudioProcessor& plugin, const char* stringId, double plainValue);
juce::String textOf (juce::AudioProcessor& plugin, const char* stringId);
} // namespace velmora::hosttest
