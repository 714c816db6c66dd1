#include <gtest/gtest.h>

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora::test
{
/** Draws a component, unattached to any window, into an ARGB image at the
    given scale with the software renderer. */
juce::Image renderComponent (juce::Component& component, float scale = 1.0f);

/** Writes the picture to the suite's snapshot folder (<build>/tests/<suite>/
    snapshots/<name>.png) for a person to look at, and compares it with the
    suite's reference (tests/<suite>/reference/<name>.png): the test fails
    when more than `maxDifferentPixels` pixels differ by more than
    `channelTolerance` in any channel, or the sizes differ. Pixels inside
    `ignored` (areas that move on their own) are not compared. With
    VELMORA_UPDATE_REFERENCES=1 in the environment the reference is
    (re)written instead. A missing reference fails and says how to create
    one. */
::testing::AssertionResult matchesReference (const juce::Image& picture, const juce::String& name,
                                             int channelTolerance = 24, int maxDifferentPixels = 40,
                                             const juce::RectangleList<int>& ignored = {});

/** How many pixels of two pictures differ inside an area. */
int pixelsThatDiffer (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area);

/** How many pixels of two pictures differ outside some areas. */
int pixelsThatDifferOutside (const juce::Image& a, const juce::Image& b, const juce::RectangleList<int>& left);

/** The colour of one pixel, for checks at chosen positions. */
juce::Colour pixelAt (const juce::Image& picture, int x, int y);
} // namespace velmora::test
