#pragma once

#include <juce_core/juce_core.h>

namespace velmora::render
{
// --list-params: every parameter of the plug-in's parameter table with its
// ID, name, range, default and how a host shows it (unit) or its choices.
juce::String parameterListing();

// --list-presets: the factory presets under their categories, as the
// plug-in's preset menu groups them, then the user's presets as the plug-in
// lists them from its preset folder.
juce::String presetListing();
} // namespace velmora::render
