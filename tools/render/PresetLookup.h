#pragma once

#include "ParameterSnapshot.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora::render
{
// Finds a preset by its exact name, as the plug-in's preset menu lists it: a
// user preset in the user's preset folder wins over a factory preset of the
// same name. Fails with a message naming what was looked through.
juce::Result findPreset (const juce::String& name, ParameterSnapshot& found);

// Sets all 28 parameters of the hosted plug-in to the snapshot's values, in
// the order the plug-in itself applies a preset.
juce::Result applyPreset (juce::AudioProcessor& plugin, const ParameterSnapshot& snapshot);
} // namespace velmora::render
