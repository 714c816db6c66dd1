#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora::host
{
/** The pixels of an area of the X screen ($DISPLAY) as the user sees them,
    read back from the server, embedded windows and all. An invalid image
    when there is no display or the area lies outside the screen. */
juce::Image captureScreen (juce::Rectangle<int> area);
} // namespace velmora::host
