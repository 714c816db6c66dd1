/*
 * Draws the parts of the gravity well that stay still between refreshes: the three dark panels
 * with dot grids and borders, the response graph's shading, grid lines and axis labels, and the
 * delay panel's title, dashed zero line and ghost label. draw first calls prepare, which rebuilds
 * the cached grid dots and zero-line dashes only when one of the three panel rectangles has moved.
 * It then fills the panels and adds each right-hand scale only when the caller's flag says that
 * panel shows. Every position comes from the GravityWellLayout passed in.
 */
#include "editor/GravityWellBackdrop.h"

#include "editor/Palette.h"
#include "editor/ThemeFonts.h"

#include <cmath>

namespace velmora
{
namespace
{
constexpr float panelCorner = 10.0f;
constexpr float dotSpacing = 12.0f;
constexpr float zeroLineDash = 4.0f; // on and off alike

void addGridDots (juce::RectangleList<float>& dots, const juce::Rectangle<float>& panel)
{
    // Dots start 8 px in and repeat every 12 px, stopping 2 px short of the right and bottom
    // edges. For a panel 100 px wide the dots fall at x offsets 8, 20, ... 92: eight per row.
    for (auto y = panel.getY() + 8.0f; y < panel.getBottom() - 2.0f; y += dotSpacing)
        for (auto x = panel.getX() + 8.0f; x < panel.getRight() - 2.0f; x += dotSpacing)
            dots.addWithoutMerging ({ x, y, 1.0f, 1.0f });
}

// The dashes exactly where the framework's dashed-line drawing puts them.
void addDashes (juce::Path& dashes, juce::Line<float> line, float thickness)
{
    const auto delta = (line.getEnd() - line.getStart()).toDouble();
    const auto totalLength = delta.getDistanceFromOrigin();
    // Lines shorter than 0.1 px get no dashes, which also keeps the step below from dividing by
    // almost nothing.
    if (totalLength < 0.1)
        return;

    // The dash length becomes a fraction of the line. For a 120 px line, step = 4/120 = 1/30,
    // giving 15 dashes and 15 gaps; std::min clips a last dash that would run past the end.
    const auto step = zeroLineDash / totalLength;
    for (double along = 0.0; along < 1.0;)
    {
        const auto dashStart = along;
        along += step;
        dashes.addLineSegment ({ line.getStart() + (delta * dashStart).toFloat(),
                                 line.getStart() + (delta * std::min (1.0, along)).toFloat() },
                               thickness);
        along += step; // the gap
    }
}

void drawPanelBodies (juce::Graphics& g, const GravityWellLayout& layout, const juce::RectangleList<float>& dots)
{
    g.setColour (theme::screenBlack);
    for (const auto* panel : { &layout.funnelPanel, &layout.responsePanel, &layout.delayPanel })
        g.fillRoundedRectangle (*panel, panelCorner);

    g.setColour (theme::gridDot);
    g.fillRectList (dots);

    // Each border is inset by half a pixel, so its 1 px stroke stays inside the panel.
    g.setColour (juce::Colours::white.withAlpha (static_cast<juce::uint8> (20)));
    for (const auto* panel : { &layout.funnelPanel, &layout.responsePanel, &layout.delayPanel })
        g.drawRoundedRectangle (panel->reduced (0.5f), panelCorner, 1.0f);
}

void drawResponseScale (juce::Graphics& g, const GravityWellLayout& layout)
{
    const auto& graph = layout.graph;
    g.setColour (juce::Colours::black.withAlpha (static_cast<juce::uint8> (64)));
    g.fillRoundedRectangle (graph, 4.0f);

    const auto lineTop = graph.getY() + 2.0f;
    const auto lineBottom = graph.getBottom() - 2.0f;
    // Graphs under 4 px tall get no grid lines, since the lines keep 2 px from each edge.
    if (lineBottom > lineTop)
    {
        g.setColour (juce::Colours::white.withAlpha (static_cast<juce::uint8> (15)));
        for (auto hz : { 100.0f, 1000.0f, 10000.0f })
            g.fillRect (std::trunc (layout.frequencyX (hz)), lineTop, 1.0f, lineBottom - lineTop);
    }

    static const juce::String labels[] = { "20", "100", "1k", "10k" };
    const float labelHz[] = { 20.0f, 100.0f, 1000.0f, 10000.0f };
    g.setFont (theme::monoFont (8.0f));
    g.setColour (theme::textMuted.withAlpha (static_cast<juce::uint8> (204)));
    const auto& row = layout.axisLabelRow;
    for (int i = 0; i < 4; ++i)
    {
        // Each label box is 28 px wide and centred on its frequency's x.
        const juce::Rectangle<float> box (layout.frequencyX (labelHz[i]) - 14.0f, row.getY(), 28.0f, row.getHeight());
        g.drawText (labels[i], box.toNearestInt(), juce::Justification::centred, true);
    }
}

void drawDelayScale (juce::Graphics& g, const GravityWellLayout& layout, const juce::Path& zeroLineDashes)
{
    static const juce::String title { "DELAY OFFSET  +/-15 ms" };
    g.setFont (theme::monoFont (9.0f));
    g.setColour (theme::textMuted);
    g.drawText (title, layout.delayTitle, juce::Justification::left, true);

    g.setColour (theme::slate);
    g.fillPath (zeroLineDashes);

    static const juce::String ghostLabel { "ORBIT GHOST" };
    g.setFont (theme::monoFont (8.0f));
    g.setColour (theme::violet.withAlpha (static_cast<juce::uint8> (217)));
    g.drawText (ghostLabel, layout.ghostLabel, juce::Justification::right, true);
}
} // namespace

void GravityWellBackdrop::draw (juce::Graphics& g, const GravityWellLayout& layout, bool responseShows, bool delayShows)
{
    prepare (layout);
    drawPanelBodies (g, layout, gridDots);
    if (responseShows)
        drawResponseScale (g, layout);
    if (delayShows)
        drawDelayScale (g, layout, zeroLineDashes);
}

void GravityWellBackdrop::prepare (const GravityWellLayout& layout)
{
    // The cache is rebuilt on the first call and whenever any of the three panels has moved.
    // Otherwise the dots and dashes are reused.
    if (collected && layout.funnelPanel == collectedForFunnel && layout.responsePanel == collectedForResponse
        && layout.delayPanel == collectedForDelay)
        return;

    gridDots.clear();
    for (const auto* panel : { &layout.funnelPanel, &layout.responsePanel, &layout.delayPanel })
        addGridDots (gridDots, *panel);

    zeroLineDashes.clear();
    // The zero line spans the trace's inner width at its vertical middle.
    addDashes (zeroLineDashes, { layout.innerX, layout.traceMid, layout.innerX + layout.innerWidth, layout.traceMid }, 1.0f);

    collectedForFunnel = layout.funnelPanel;
    collectedForResponse = layout.responsePanel;
    collectedForDelay = layout.delayPanel;
    collected = true;
}
} // namespace velmora
