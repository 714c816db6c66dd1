#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora
{
/** Where everything of the gravity well goes, computed from its size. At
    the well's usual 509 x 198: the funnel panel (0, 0, 240, 198), the
    response panel (250, 0, 259, 94) and the delay panel (250, 104, 259, 94). */
struct GravityWellLayout
{
    // The delay offset that reaches the trace's edge and bends the funnel's
    // rings fully.
    static constexpr float offsetFullScaleMs = 15.0f;

    static GravityWellLayout forSize (float width, float height);

    juce::Rectangle<float> funnelPanel;
    juce::Rectangle<float> responsePanel;
    juce::Rectangle<float> delayPanel;

    juce::Rectangle<int> funnelClip;   // keeps the funnel inside its panel's border
    juce::Rectangle<float> funnelArea; // where the funnel is drawn

    // The right-hand panels share their inner left edge and width.
    float innerX = 0.0f;
    float innerWidth = 0.0f;

    // Crossover response.
    juce::Rectangle<int> responseTitle;
    juce::Rectangle<float> graph;
    juce::Rectangle<float> axisLabelRow;

    // Delay offsets: the zero line lies at traceMid, full scale is
    // traceHalf above and below it.
    juce::Rectangle<int> delayTitle;
    float traceTop = 0.0f;
    float traceHalf = 0.0f;
    float traceMid = 0.0f;
    juce::Rectangle<float> ghostLabel;

    /** The x of a frequency on the response's log axis, 20 Hz to 20 kHz. */
    float frequencyX (float hz) const;

    /** The x of point i of a trace of `count` points spread over the width. */
    float historyX (int i, int count) const;

    /** The y of a delay offset, clamped to full scale (+/-15 ms); positive
        offsets (a lengthening delay) lie below the zero line. */
    float offsetY (float offsetMs) const;
};
} // namespace velmora
