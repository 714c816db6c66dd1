#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Drawing shared by the surface, the look-and-feel and the gravity well.
namespace velmora::theme
{
// A control panel: a vertical panel gradient with a hairline outline.
void drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, float radius);

// A panel's title with its accent bar, drawn with the panel's top-left
// corner at the origin: the caller moves the origin there and back.
void drawSectionHeader (juce::Graphics& g, float panelWidth, const juce::String& title, juce::Colour accent);

// Strokes a path three times, wide and faint to narrow and full, so it glows.
void strokeGlow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width);

// The stroke every glowing and arc line uses: curved joints, rounded ends.
juce::PathStrokeType roundedStroke (float width);
} // namespace velmora::theme
