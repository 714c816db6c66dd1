/*
 * Divides the well's area into a funnel panel on the left and, in a right column at most 259 wide,
 * a response panel above a delay panel, 10 apart, then lays out the bands inside them. The three
 * mapping methods turn frequencies, trace positions and delay offsets into coordinates within
 * those bands.
 */
#include "editor/GravityWellLayout.h"

#include <cmath>

namespace velmora
{
namespace
{
constexpr float rightColumnWidth = 259.0f;
constexpr float panelGap = 10.0f;
} // namespace

GravityWellLayout GravityWellLayout::forSize (float w, float h)
{
    GravityWellLayout layout;

    const auto rightW = std::min (w, rightColumnWidth);
    const auto rx = w - rightW;
    // If the width leaves less than the gap, the funnel gets zero width rather than a negative
    // one.
    const auto leftW = rx - std::min (rx, panelGap);
    // A well too short for two panels gives them no height rather than a
    // negative one.
    const auto topH = std::max (0.0f, std::min (h, (h - panelGap) * 0.5f));
    // At 198 high: topH is 94 and bottomY 104, leaving the delay panel 94 high.
    const auto bottomY = topH + std::min (h - topH, panelGap);

    layout.funnelPanel = { 0.0f, 0.0f, leftW, h };
    layout.responsePanel = { rx, 0.0f, rightW, topH };
    layout.delayPanel = { rx, bottomY, rightW, h - bottomY };

    layout.funnelClip = { 2, 2, std::max (0, juce::roundToInt (leftW - 3.0f)), std::max (0, juce::roundToInt (h - 3.0f)) };
    layout.funnelArea = { 6.0f, 6.0f, std::max (0.0f, leftW - 12.0f), std::max (0.0f, h - 12.0f) };

    layout.innerX = rx + 10.0f;
    layout.innerWidth = std::max (0.0f, rightW - 20.0f);

    // Response: title row, gap, graph, gap, axis labels; each band takes
    // only what is left.
    juce::Rectangle<float> response (layout.innerX, 8.0f, layout.innerWidth, std::max (0.0f, topH - 16.0f));
    layout.responseTitle = response.removeFromTop (12.0f).toNearestInt();
    response.removeFromTop (5.0f);
    layout.axisLabelRow = response.removeFromBottom (11.0f);
    response.removeFromBottom (2.0f);
    layout.graph = response;

    const auto delayTop = bottomY + 12.0f;
    const auto delayHeight = std::max (0.0f, layout.delayPanel.getHeight() - 24.0f);
    layout.delayTitle = juce::Rectangle<float> (layout.innerX, delayTop, layout.innerWidth, 12.0f).toNearestInt();
    // The title takes up to 16 of the delay height and the trace halves the rest: at 198 high, 70
    // leaves traceHalf 27 and traceMid 159.
    const auto titleBand = std::min (delayHeight, 16.0f);
    layout.traceTop = delayTop + titleBand;
    layout.traceHalf = (delayHeight - titleBand) * 0.5f;
    layout.traceMid = layout.traceTop + layout.traceHalf;
    layout.ghostLabel = { layout.innerX + layout.innerWidth - 80.0f, layout.traceTop - 14.0f, 80.0f, 10.0f };
    return layout;
}

float GravityWellLayout::frequencyX (float hz) const
{
    // 20 Hz maps to the left inset and 20 kHz to the right; about 632 Hz lands halfway.
    return innerX + 2.0f + std::log (hz / 20.0f) / std::log (1000.0f) * (innerWidth - 4.0f);
}

float GravityWellLayout::historyX (int i, int count) const
{
    return innerX + static_cast<float> (i) * innerWidth / static_cast<float> (count - 1);
}

float GravityWellLayout::offsetY (float offsetMs) const
{
    // For example, 7.5 ms lands half of traceHalf below the zero line.
    return traceMid + juce::jlimit (-1.0f, 1.0f, offsetMs / offsetFullScaleMs) * traceHalf;
}
} // namespace velmora
