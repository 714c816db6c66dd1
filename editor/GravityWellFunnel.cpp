// The funnel of the gravity well: spokes and rings seen in perspective,
// deepened and coloured by the mass, the rings bent by the delay offset,
// the particles in front of and behind the singularity, and the readouts.

#include "editor/GravityWellComponent.h"

#include "editor/GravityWellReadouts.h"
#include "editor/Palette.h"
#include "editor/ThemeFonts.h"

#include <cmath>

namespace velmora
{
namespace
{
constexpr int numRings = 14;
constexpr int numSpokes = 12;
constexpr int pointsPerSpoke = 14;
constexpr float glowingMass = 0.05f; // above this the rings glow and the singularity lights
} // namespace

// Everything one paint of the funnel derives from the state.
struct GravityWellComponent::FunnelView
{
    float cx, cy, scale;
    float mass;       // detector peak clamped to 0 .. 1
    float bend;       // delay offset over full scale, -1 .. 1
    juce::Colour colour;

    // How far the funnel sinks at radius r: deepest in the middle.
    float dipAt (float r) const
    {
        const auto x = r / 0.45f;
        return std::exp (-(x * x)) * (mass * 0.6f);
    }

    // The funnel point at radius r in the direction (c, s), for a dip
    // already worked out for r. Points below the centre (s > 0) are nearer
    // the viewer and drawn larger.
    juce::Point<float> pointAt (float r, float c, float s, float dip) const
    {
        const auto sy = r * s;
        const auto p = 3.2f / (3.2f - sy * 0.6f + dip * 0.8f) * scale;
        return { cx + r * c * p, cy + (sy * 0.8f + dip * 0.6f) * p };
    }
};

void GravityWellComponent::drawWell (juce::Graphics& g, const juce::Rectangle<float>& area)
{
    FunnelView view;
    view.cx = area.getX() + area.getWidth() * 0.5f;
    view.cy = area.getY() + area.getHeight() * 0.43f;
    view.scale = area.getHeight() * 0.62f;
    view.mass = detectorPeak > 0.0f ? std::min (detectorPeak, 1.0f) : 0.0f;
    view.bend = juce::jlimit (-1.0f, 1.0f, latestOffsetMs / GravityWellLayout::offsetFullScaleMs);
    view.colour = theme::accentOutput.interpolatedWith (theme::violet, juce::jlimit (0.0f, 1.0f, 1.2f * view.mass));

    drawSpokes (g, view);
    drawRings (g, view);
    sortParticlesByDepth (view.mass);
    drawParticlePass (g, view, false);
    drawSingularity (g, view);
    drawParticlePass (g, view, true);
    drawReadouts (g, area);
}

void GravityWellComponent::drawSpokes (juce::Graphics& g, const FunnelView& view)
{
    spokePath.clear();
    for (int j = 0; j < numSpokes; ++j)
    {
        // Table steps, not exact twelfths: 0, 5, 10, 16, 21, ... of 64.
        const auto k = angleSteps * j / numSpokes;
        for (int i = 0; i < pointsPerSpoke; ++i)
        {
            const auto r = static_cast<float> (i) * 0.95f / 13.0f + 0.05f;
            const auto point = view.pointAt (r, cosTable[k], sinTable[k], view.dipAt (r));
            if (i == 0)
                spokePath.startNewSubPath (point);
            else
                spokePath.lineTo (point);
        }
    }
    g.setColour (view.colour.withAlpha (static_cast<juce::uint8> (26)));
    g.strokePath (spokePath, juce::PathStrokeType (0.8f));
}

void GravityWellComponent::drawRings (juce::Graphics& g, const FunnelView& view)
{
    for (int n = numRings; n >= 1; --n)
    {
        // The outermost ring stays put; the inner ones shrink with a
        // lengthening delay and widen with a shortening one.
        const auto o = static_cast<float> (n) / static_cast<float> (numRings);
        const auto r = (1.0f - 0.1f * view.bend * (1.0f - o)) * o;
        const auto dip = view.dipAt (r);

        ringBackPath.clear();
        ringFrontPath.clear();
        for (int k = 0; k <= angleSteps; ++k)
        {
            const auto point = view.pointAt (r, cosTable[k], sinTable[k], dip);
            if (k <= angleSteps / 2)
            {
                if (k == 0)
                    ringFrontPath.startNewSubPath (point);
                else
                    ringFrontPath.lineTo (point);
                if (k == angleSteps / 2)
                    ringBackPath.startNewSubPath (point);
            }
            else
            {
                ringBackPath.lineTo (point);
            }
        }

        // Inner rings are brighter; the back half is dimmer and finer.
        const auto a = 0.55f * (1.0f - o) + 0.1f;
        g.setColour (view.colour.withAlpha (0.45f * a));
        g.strokePath (ringBackPath, juce::PathStrokeType (1.0f));
        g.setColour (view.colour.withAlpha (a));
        g.strokePath (ringFrontPath, juce::PathStrokeType (1.2f));

        if (view.mass > glowingMass && o < 0.4f)
        {
            g.setColour (view.colour.withAlpha ((1.0f - o / 0.4f) * (view.mass * 0.12f)));
            g.strokePath (ringFrontPath, juce::PathStrokeType (4.5f));
        }
    }
}

void GravityWellComponent::drawSingularity (juce::Graphics& g, const FunnelView& view)
{
    const auto dip0 = 0.6f * view.mass;
    const auto p0 = 3.2f / (3.2f + dip0 * 0.8f) * view.scale;
    const auto x = view.cx;
    const auto y = view.cy + dip0 * 0.6f * p0;
    const auto R = 9.0f * view.mass + 3.0f;
    const auto colour = view.mass > glowingMass ? theme::highlightText : theme::highlightBackground;

    // Three halos, then the body.
    const float alphas[] = { 0.06f, 0.10f, 0.22f, 1.0f };
    const float spreads[] = { 7.0f, 3.0f, 1.5f, 0.0f };
    for (int i = 0; i < 4; ++i)
    {
        g.setColour (colour.withAlpha (alphas[i]));
        fillEllipse (g, x, y, R + 2.0f * spreads[i], 0.6f * R + spreads[i]);
    }

    g.setColour (juce::Colours::black);
    fillEllipse (g, x, y, 0.55f * R, 0.3f * R);
}

void GravityWellComponent::drawParticlePass (juce::Graphics& g, const FunnelView& view, bool front)
{
    const auto size = front ? 2.2f : 1.5f;
    const auto brightness = front ? 1.0f : 0.5f;
    const auto glow = view.colour.withAlpha (0.2f * brightness);
    const auto core = theme::highlightText.withAlpha (0.85f * brightness);
    const auto shrink = 1.0f - 0.35f * view.mass;

    for (auto index : drawOrder)
    {
        if ((particleDepth[index] >= 0.0f) != front)
            continue;

        const auto& particle = particles[index];
        const auto r = shrink * particle.radius;
        const auto point = view.pointAt (r, std::cos (particle.phase), std::sin (particle.phase), view.dipAt (r));
        // Inner particles are larger.
        const auto s = ((1.0f - particle.radius) * 0.8f + 1.0f) * size;

        g.setColour (glow);
        fillEllipse (g, point.x, point.y, 1.8f * s, 1.8f * s);
        g.setColour (core);
        fillEllipse (g, point.x, point.y, 0.5f * s, 0.5f * s);
    }
}

void GravityWellComponent::drawReadouts (juce::Graphics& g, const juce::Rectangle<float>& area)
{
    static const juce::String frozenMark { "FROZEN" };
    static const juce::String massCaption { "MASS" };
    static const juce::String dopplerCaption { "DOPPLER" };

    if (frozen)
    {
        const auto right = static_cast<int> (area.getRight());
        const auto top = static_cast<int> (area.getY());
        g.setColour (theme::amber);
        g.setFont (theme::monoFont (8.0f));
        g.drawText (frozenMark, right - 56, top + 6, 50, 10, juce::Justification::right, true);
    }

    const auto x = static_cast<int> (area.getX());
    const auto bottom = static_cast<int> (area.getBottom());

    g.setFont (theme::monoFont (9.0f));
    g.setColour (theme::textMuted);
    g.drawText (massCaption, x + 10, bottom - 34, 60, 12, juce::Justification::left, true);
    g.drawText (dopplerCaption, x + 90, bottom - 34, 70, 12, juce::Justification::left, true);

    g.setFont (theme::readoutFont (15.0f));
    g.setColour (theme::textPrimary);
    g.drawText (wellReadout::massText (detectorPeak), x + 10, bottom - 22, 70, 18, juce::Justification::left, true);
    g.setColour (wellReadout::dopplerColour (latestRate));
    g.drawText (wellReadout::dopplerText (latestRate), x + 90, bottom - 22, 90, 18, juce::Justification::left, true);
}

void GravityWellComponent::fillEllipse (juce::Graphics& g, float cx, float cy, float halfWidth, float halfHeight)
{
    ellipsePath.clear();
    ellipsePath.addEllipse (cx - halfWidth, cy - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight);
    g.fillPath (ellipsePath);
}
} // namespace velmora
