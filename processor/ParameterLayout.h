#pragma once

#include "ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora
{

/** The 28 parameters of parameterTable, in host order, with their names,
    ranges, defaults and value texts. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

} // namespace velmora
