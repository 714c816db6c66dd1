#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora::host
{
// The bytes the plug-in's component writes into a host project, i.e. what
// its getStateInformation produced (plus whatever the VST3 wrapper appends).
// JUCE's VST3 host wraps them in its own XML; this takes them out again.
juce::MemoryBlock getComponentState (juce::AudioPluginInstance& plugin);

// Hands exactly these bytes to the plug-in's component (and controller), as
// a host does when it reopens a project.
void setComponentState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& componentState);

// The plug-in's own XML document inside its state bytes, or null.
std::unique_ptr<juce::XmlElement> decodeStateXml (const juce::MemoryBlock& componentState);

// State bytes for an XML document, in the framework's binary wrapper.
juce::MemoryBlock encodeStateXml (const juce::XmlElement& xml);
} // namespace velmora::host
