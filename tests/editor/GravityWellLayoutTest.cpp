/*
 * Checks the rectangles and pixel mappings that GravityWellLayout::forSize derives from one well
 * size. The funnel panel sits on the left and the response and delay panels are stacked on its
 * right. The tests also cover the functions that turn a frequency, a history index or a
 * millisecond offset into a pixel. The narrow-size test fixes how the layout shrinks.
 */
#include "editor/GravityWellLayout.h"

#include <gtest/gtest.h>

namespace
{
using velmora::GravityWellLayout;

TEST (GravityWellLayout, PanelsAndAreasAtTheWellsUsualSize)
{
    // At 509 x 198 the right panels start at 240 + 10 = 250 and span 509 - 250 = 259. Their
    // heights split 198 as 94 + 10 + 94.
    const auto layout = GravityWellLayout::forSize (509.0f, 198.0f);
    EXPECT_EQ (layout.funnelPanel, juce::Rectangle<float> (0, 0, 240, 198));
    EXPECT_EQ (layout.responsePanel, juce::Rectangle<float> (250, 0, 259, 94));
    EXPECT_EQ (layout.delayPanel, juce::Rectangle<float> (250, 104, 259, 94));
    // The clip is in whole pixels: 2 in from the left and top, but it ends at 239 and 197, one
    // short of the panel's far edges.
    EXPECT_EQ (layout.funnelClip, juce::Rectangle<int> (2, 2, 237, 195));
    EXPECT_EQ (layout.funnelArea, juce::Rectangle<float> (6, 6, 228, 186));

    EXPECT_EQ (layout.responseTitle, juce::Rectangle<int> (260, 8, 239, 12));
    EXPECT_EQ (layout.graph, juce::Rectangle<float> (260, 25, 239, 48));
    EXPECT_EQ (layout.axisLabelRow, juce::Rectangle<float> (260, 75, 239, 11));

    EXPECT_EQ (layout.delayTitle, juce::Rectangle<int> (260, 116, 239, 12));
    EXPECT_EQ (layout.traceTop, 132.0f);
    EXPECT_EQ (layout.traceHalf, 27.0f);
    // traceMid is traceTop plus traceHalf (132 + 27), the line that offsetY maps zero onto.
    EXPECT_EQ (layout.traceMid, 159.0f);
    // The label's right edge, 419 + 80 = 499, lines up with the graph's right edge.
    EXPECT_EQ (layout.ghostLabel, juce::Rectangle<float> (419, 118, 80, 10));
}

TEST (GravityWellLayout, AxisAndTraceScales)
{
    const auto layout = GravityWellLayout::forSize (509.0f, 198.0f);
    // 20 Hz to 20 kHz across the graph, 2 in from each side.
    EXPECT_FLOAT_EQ (layout.frequencyX (20.0f), 262.0f);
    EXPECT_FLOAT_EQ (layout.frequencyX (20000.0f), 497.0f);
    // 632.46 is about sqrt(20 x 20000), so on the log axis it lands halfway between 262 and 497.
    EXPECT_NEAR (layout.frequencyX (632.46f), 379.5f, 0.01f); // the geometric middle
    // History spans the full graph width, 260 to 499, without the 2-unit inset that the frequency
    // axis uses.
    EXPECT_FLOAT_EQ (layout.historyX (0, 160), 260.0f);
    EXPECT_FLOAT_EQ (layout.historyX (159, 160), 499.0f);
    // Positive offsets are drawn downwards; beyond full scale they stop at the edge.
    EXPECT_FLOAT_EQ (layout.offsetY (0.0f), 159.0f);
    // 7.5 ms moves 13.5 units, so the half-height of 27 is 15 ms. Then 20 ms clamps to 159 + 27 =
    // 186, and -20 ms clamps to traceTop.
    EXPECT_FLOAT_EQ (layout.offsetY (7.5f), 172.5f);
    EXPECT_FLOAT_EQ (layout.offsetY (20.0f), 186.0f);
    EXPECT_FLOAT_EQ (layout.offsetY (-20.0f), 132.0f);
}

TEST (GravityWellLayout, ANarrowWellLeavesTheFunnelNoWidth)
{
    // A width of 200 is below the funnel's 240, so the funnel gets no width and the response panel
    // takes the whole width from x 0.
    const auto layout = GravityWellLayout::forSize (200.0f, 198.0f);
    EXPECT_EQ (layout.funnelPanel.getWidth(), 0.0f);
    EXPECT_EQ (layout.funnelArea.getWidth(), 0.0f);
    EXPECT_EQ (layout.funnelClip.getWidth(), 0);
    EXPECT_EQ (layout.responsePanel, juce::Rectangle<float> (0, 0, 200, 94));

    // At 15 x 6 the gaps alone exceed the size; the test only demands that no height goes
    // negative.
    const auto tiny = GravityWellLayout::forSize (15.0f, 6.0f);
    EXPECT_EQ (tiny.innerWidth, 0.0f);
    EXPECT_GE (tiny.responsePanel.getHeight(), 0.0f);
    EXPECT_GE (tiny.delayPanel.getHeight(), 0.0f);
}
} // namespace
