/*
 * Draws the rotary knob in layers from back to front: the dark full-span track, the value arc, a
 * shadowed gradient body, optional hero rings, a gradient cap and the pointer line. Every length
 * is a design-unit number multiplied by G, so the whole knob scales with the smaller side of its
 * bounds. The body's shadow goes through the shared KnobShadowCache when the bounds start on whole
 * pixels, and through the framework directly otherwise.
 */
#include "editor/KnobDrawing.h"

#include "editor/Palette.h"
#include "editor/ThemeDrawing.h"

#include <cmath>

namespace velmora
{
namespace
{
// Below this position a knob counts as at its minimum: its value arc shrinks
// to a short stub so the knob never looks unlit by accident.
constexpr float minimumPosition = 0.004f;
// In radians (about 1.1 degrees): the length of the grey arc drawn for an inactive knob at its
// minimum.
constexpr float stubAngle = 0.02f;

// Every length of the knob is drawn for a 121-unit knob and scaled.
constexpr float designSize = 121.0f;

// An open arc around (cx, cy) from `from` to `to`, both in radians clockwise from 12 o'clock, as
// KnobLook's angles are.
juce::Path arc (float cx, float cy, float radius, float from, float to)
{
    juce::Path path;
    path.addCentredArc (cx, cy, radius, radius, 0.0f, from, to, true);
    return path;
}

// A square of side 2 * halfSide centred on (cx, cy), used as ellipse bounds.
juce::Rectangle<float> square (float cx, float cy, float halfSide)
{
    return { cx - halfSide, cy - halfSide, 2.0f * halfSide, 2.0f * halfSide };
}
} // namespace

const juce::Identifier knobModuleProperty { "module" };
const juce::Identifier knobHeroProperty { "hero" };

// Modules 1 to 3 map to the fixed accent colours; 0 or any other number keeps the slider's own
// colour.
juce::Colour knobModuleColour (int module, juce::Colour ownColour)
{
    switch (module)
    {
        case 1: return theme::accentPhysics;
        case 2: return theme::accentTracking;
        case 3: return theme::accentAlign;
        default: return ownColour;
    }
}

void drawKnob (juce::Graphics& g, const KnobLook& knob, KnobShadowCache& shadows)
{
    const auto cx = knob.bounds.getX() + knob.bounds.getWidth() * 0.5f;
    const auto cy = knob.bounds.getY() + knob.bounds.getHeight() * 0.5f;
    // For 242 x 200 bounds, G = 200 / 121, about 1.65, so the 58-unit arc radius becomes about 96
    // pixels.
    const auto G = std::min (knob.bounds.getWidth(), knob.bounds.getHeight()) / designSize;
    const auto span = knob.endAngle - knob.startAngle;
    const auto angle = knob.startAngle + knob.position * span;
    // An enabled knob at or below the minimum position is also drawn flat grey rather than
    // glowing.
    const bool inactive = knob.position <= minimumPosition || ! knob.enabled;

    g.setColour (theme::trackBackground);
    g.strokePath (arc (cx, cy, 58.0f * G, knob.startAngle, knob.endAngle), theme::roundedStroke (5.5f * G));

    if (inactive)
    {
        // A disabled knob still shows where it stands, unlit.
        const auto end = knob.position > minimumPosition ? knob.startAngle + knob.position * span
                                                         : knob.startAngle + stubAngle;
        g.setColour (theme::arcInactive);
        g.strokePath (arc (cx, cy, 58.0f * G, knob.startAngle, end), theme::roundedStroke (5.0f * G));
    }
    else
    {
        theme::strokeGlow (g, arc (cx, cy, 58.0f * G, knob.startAngle, angle), knob.colour, 5.0f * G);
    }

    const auto bodyBounds = square (cx, cy, 46.0f * G);
    juce::Path body;
    body.addEllipse (bodyBounds);
    // Blur radius of 8 units but at least 2 pixels, pushed down 4 units but at least 1 pixel, so
    // tiny knobs keep a visible shadow.
    const juce::DropShadow shadow (juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x99)),
                                   std::max (static_cast<int> (8.0f * G), 2),
                                   { 0, std::max (static_cast<int> (4.0f * G), 1) });
    const auto origin = knob.bounds.getTopLeft();
    const juce::Point<int> wholeOrigin (static_cast<int> (origin.x), static_cast<int> (origin.y));
    // The cached image can only be placed at whole-pixel positions, so a fractional origin would
    // shift the shadow; such knobs use the framework's uncached shadow instead.
    if (wholeOrigin.toFloat() == origin)
    {
        juce::Path relativeBody;
        relativeBody.addEllipse (bodyBounds - origin);
        shadows.draw (g, relativeBody, shadow, wholeOrigin);
    }
    else
        shadow.drawForPath (g, body);
    // A radial gradient centred 13.8 units above the middle that reaches the edge colour 52 units
    // away, so the body looks lit from above.
    g.setGradientFill (juce::ColourGradient (theme::knobBodyCentre, cx, cy - 13.8f * G,
                                             theme::knobBodyEdge, cx + 52.0f * G, cy - 13.8f * G, true));
    g.fillPath (body);
    g.setColour (theme::knobOutline);
    g.drawEllipse (bodyBounds, 1.5f * G);

    g.setColour (juce::Colours::white.withAlpha (static_cast<juce::uint8> (0x0F)));
    g.drawEllipse (square (cx, cy, 44.0f * G), std::max (G, 0.6f));

    // Three strokes on one circle, widest and faintest first, build a soft glow with a sharp ring
    // at its core.
    if (knob.hero)
    {
        const auto rings = square (cx, cy, 42.0f * G);
        g.setColour (theme::highlightText.withAlpha (0.10f));
        g.drawEllipse (rings, 8.0f * G);
        g.setColour (theme::highlightText.withAlpha (0.22f));
        g.drawEllipse (rings, 6.0f * G);
        g.setColour (theme::highlightText.withAlpha (1.0f));
        g.drawEllipse (rings, 3.5f * G);
    }

    const auto cap = square (cx, cy, 37.0f * G);
    g.setGradientFill (juce::ColourGradient (theme::capTop, cx, cy - 37.0f * G,
                                             theme::capBottom, cx, cy + 37.0f * G, false));
    g.fillEllipse (cap);
    g.setColour (theme::capRim);
    g.drawEllipse (cap, 1.5f * G);

    juce::Path pointer;
    // The pointer runs from radius 13 to 27 along `angle`. x uses sin and y uses -cos because
    // angle 0 points straight up and grows clockwise.
    pointer.startNewSubPath (cx + 13.0f * G * std::sin (angle), cy - 13.0f * G * std::cos (angle));
    pointer.lineTo (cx + 27.0f * G * std::sin (angle), cy - 27.0f * G * std::cos (angle));
    g.setColour (theme::knobPointer);
    g.strokePath (pointer, theme::roundedStroke (3.8f * G));
}
} // namespace velmora
