#pragma once

#include "editor/GravityWellLayout.h"

#include <juce_graphics/juce_graphics.h>

namespace velmora
{
/** Everything of the gravity well that does not move between refreshes:
    the three dark panels with their dot grids and borders, the response
    graph's background, grid lines and axis labels, and the delay panel's
    title, dashed zero line and "ORBIT GHOST" label. None of it overlaps
    anything drawn later, so it is drawn first, in one go.

    Drawn one by one, the 600-odd grid dots and the 30 dashes of the zero
    line would each cost a fill of their own on every paint; they are
    collected once per size into one rectangle list and one path, which
    fill to the same pixels at a fraction of the cost. The backdrop is
    vector drawing, so it is crisp at any scale. (A cached image of it
    costs about as much to composite at the base size as this costs to
    draw, and half as much again at twice the size.) */
class GravityWellBackdrop
{
public:
    /** The scales of the right-hand panels are left out when their panel
        lies outside the area being painted. */
    void draw (juce::Graphics& g, const GravityWellLayout& layout, bool responseShows = true, bool delayShows = true);

    /** Collects the dots and dashes for a layout, unless already done. */
    void prepare (const GravityWellLayout& layout);

    const juce::RectangleList<float>& getGridDots() const { return gridDots; }
    const juce::Path& getZeroLineDashes() const { return zeroLineDashes; }

private:

    juce::RectangleList<float> gridDots;
    juce::Path zeroLineDashes;
    juce::Rectangle<float> collectedForFunnel, collectedForResponse, collectedForDelay;
    bool collected = false;
};
} // namespace velmora
