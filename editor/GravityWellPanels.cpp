// The gravity well's paint: the funnel panel, the crossover response and
// the delay offsets with the orbit ghost, over the cached backdrop.

#include "editor/GravityWellComponent.h"

#include "editor/GravityWellReadouts.h"
#include "editor/HorizonResponse.h"
#include "editor/Palette.h"
#include "editor/ThemeDrawing.h"
#include "editor/ThemeFonts.h"

#include <cmath>

namespace velmora
{
namespace
{
constexpr int responsePoints = 64;
constexpr float minimumGhostPeakMs = 0.5f;
constexpr float msPerHistoryEntry = 5.3f; // 256 samples at about 48 kHz
} // namespace

void GravityWellComponent::paint (juce::Graphics& g)
{
    if (! background.isTransparent())
        g.fillAll (background);

    const auto layout = GravityWellLayout::forSize (static_cast<float> (getWidth()), static_cast<float> (getHeight()));
    // A refresh repaints single panels (they never overlap): what lies
    // outside the area being painted is not drawn at all.
    const auto inPaintedArea = [&g] (const juce::Rectangle<float>& panel)
    { return g.clipRegionIntersects (panel.getSmallestIntegerContainer()); };

    backdrop.draw (g, layout, inPaintedArea (layout.responsePanel), inPaintedArea (layout.delayPanel));

    if (inPaintedArea (layout.funnelPanel))
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (layout.funnelClip);
        drawWell (g, layout.funnelArea);
    }

    if (inPaintedArea (layout.responsePanel))
        paintResponse (g, layout);
    if (inPaintedArea (layout.delayPanel))
        paintDelayTrace (g, layout);
}

void GravityWellComponent::paintResponse (juce::Graphics& g, const GravityWellLayout& layout)
{
    g.setFont (theme::monoFont (9.0f));
    g.setColour (theme::textMuted);
    g.drawText (wellReadout::horizonTitle (horizonMode, horizonSlope), layout.responseTitle, juce::Justification::left, true);
    g.setColour (theme::accentSave);
    g.drawText (wellReadout::frequencyText (horizonHz), layout.responseTitle, juce::Justification::right, true);

    const auto& graph = layout.graph;
    const auto left = layout.innerX + 2.0f;
    const auto span = layout.innerWidth - 4.0f;
    const auto floorY = graph.getBottom() - 3.0f;

    responseFillPath.clear();
    responseStrokePath.clear();
    for (int i = 0; i < responsePoints; ++i)
    {
        const auto proportion = static_cast<float> (i) / 63.0f;
        const auto hz = 20.0f * std::pow (1000.0f, proportion);
        const auto db = horizonResponseDb (horizonMode, horizonSlope, horizonHz, hz);
        // 0 dB lies 3 below the graph's top, -36 dB 3 above its bottom.
        const juce::Point<float> point (left + span * static_cast<float> (i) / 63.0f,
                                        graph.getY() + 3.0f - db / 36.0f * (graph.getHeight() - 6.0f));
        if (i == 0)
        {
            responseFillPath.startNewSubPath (point.x, floorY);
            responseStrokePath.startNewSubPath (point);
        }
        else
        {
            responseStrokePath.lineTo (point);
        }
        responseFillPath.lineTo (point);
    }
    responseFillPath.lineTo (layout.innerX + layout.innerWidth - 2.0f, floorY);
    responseFillPath.closeSubPath();

    g.setColour (theme::accentSave.withAlpha (static_cast<juce::uint8> (31)));
    g.fillPath (responseFillPath);
    g.setColour (theme::accentSave.withAlpha (static_cast<juce::uint8> (230)));
    g.strokePath (responseStrokePath, juce::PathStrokeType (1.3f));

    if (graph.getHeight() > 4.0f)
    {
        const auto cutoffX = std::trunc (layout.frequencyX (juce::jlimit (20.0f, 20000.0f, horizonHz)));
        g.setColour (theme::highlightText.withAlpha (static_cast<juce::uint8> (89)));
        g.fillRect (cutoffX, graph.getY() + 2.0f, 1.0f, graph.getHeight() - 4.0f);
    }
}

void GravityWellComponent::paintDelayTrace (juce::Graphics& g, const GravityWellLayout& layout)
{
    buildOrbitGhost (layout);
    if (! ghostPath.isEmpty())
    {
        ghostDashedPath.clear();
        const float dashes[] = { 3.0f, 3.0f };
        juce::PathStrokeType (1.2f).createDashedStroke (ghostDashedPath, ghostPath, dashes, 2);
        g.setColour (theme::violet.withAlpha (static_cast<juce::uint8> (217)));
        g.fillPath (ghostDashedPath);
    }

    tracePath.clear();
    for (int i = 0; i < historyLength; ++i)
    {
        const juce::Point<float> point (layout.historyX (i, historyLength),
                                        layout.offsetY (offsetHistory[(historyWrite + i) % historyLength]));
        if (i == 0)
            tracePath.startNewSubPath (point);
        else
            tracePath.lineTo (point);
    }
    theme::strokeGlow (g, tracePath, theme::accentWarning.interpolatedWith (theme::accentOutput, 0.5f), 1.6f);
}

// The orbit ghost: how the spring would swing back freely from the largest
// recent offset, with the current orbit time and elasticity, so the user
// sees what those two controls do to the swing.
void GravityWellComponent::buildOrbitGhost (const GravityWellLayout& layout)
{
    ghostPath.clear();

    // The largest offset of at least 0.5 ms, the newest among equals.
    auto best = minimumGhostPeakMs;
    int peak = -1;
    for (int i = 0; i < historyLength; ++i)
    {
        const auto magnitude = std::abs (offsetHistory[(historyWrite + i) % historyLength]);
        if (magnitude >= best)
        {
            best = magnitude;
            peak = i;
        }
    }
    // A peak in the two newest entries would leave no swing to show.
    if (peak < 0 || peak > historyLength - 3)
        return;

    const auto from = offsetHistory[(historyWrite + peak) % historyLength];
    auto z = elasticity > 0.05f ? elasticity : 0.05f;
    z = std::min (z, 0.999f);
    const auto w0 = 4.0f / (std::max (orbitMs, 10.0f) * 0.001f * 0.3f);
    const auto wd = w0 * std::sqrt (1.0f - z * z);

    // A damped spring released from `from` at rest.
    for (int i = peak; i < historyLength; ++i)
    {
        const auto t = static_cast<float> (i - peak) * msPerHistoryEntry * 0.001f; // seconds
        const auto v = from * std::exp (-z * w0 * t) * (std::cos (wd * t) + (w0 * z / wd) * std::sin (wd * t));
        const juce::Point<float> point (layout.historyX (i, historyLength), layout.offsetY (v));
        if (i == peak)
            ghostPath.startNewSubPath (point);
        else
            ghostPath.lineTo (point);
    }
}
} // namespace velmora
