#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace velmora::host
{
// Finds the plug-in inside a .vst3 bundle and creates instances of it through
// JUCE's VST3 hosting, exactly as a DAW would. Needs the JUCE message manager
// (juce::ScopedJuceInitialiser_GUI) and must be used on the message thread.
class PluginLoader
{
public:
    // Reads the bundle's class list. Fails with a readable message when the
    // bundle is missing or holds no VST3 effect.
    juce::Result describe (const juce::File& bundle, juce::PluginDescription& description);

    // Creates an unprepared instance with the plug-in's default bus layout.
    // Returns null and fills `error` on failure.
    std::unique_ptr<juce::AudioPluginInstance> createInstance (const juce::PluginDescription& description,
                                                               juce::String& error);

private:
    juce::VST3PluginFormat format;
};

// describe() + createInstance() for callers that only want an instance.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::File& bundle, juce::String& error);
} // namespace velmora::host
