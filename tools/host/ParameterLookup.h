#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora::host
{
// The number a VST3 host sees for a parameter: JUCE's VST3 client hashes the
// string ID (h = 31 h + character, from 0) and clears the top bit. Automation
// in saved projects is keyed on this number.
juce::uint32 hostParameterNumber (juce::StringRef stringId);

// The hosted parameter with the given string ID, or null.
juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& plugin, juce::StringRef stringId);

// The hosted parameter whose display name is `name`, or null (used for the
// framework's own "Bypass", which has no string ID of ours).
juce::AudioProcessorParameter* findParameterByName (juce::AudioProcessor& plugin, juce::StringRef name);

// Normalised value for a value in the parameter's own unit. VST3 only carries
// normalised values, so switches and choices are mapped by their step count
// and continuous parameters through the plug-in's own text-to-value parsing
// of the number in the unit the parameter shows.
float normalisedForPlain (const juce::AudioProcessorParameter& parameter, double plain);

// Sets a parameter by string ID from a plain value, notifying the plug-in.
juce::Result setPlainValue (juce::AudioProcessor& plugin, juce::StringRef stringId, double plain);
} // namespace velmora::host
