/*
 * Paints the editor's shared visuals from palette colours and theme fonts: panels, section headers
 * and glowing strokes. drawSectionHeader works at fixed offsets from the origin, so the caller
 * translates the origin to the panel first.
 */
#include "editor/ThemeDrawing.h"

#include "editor/Palette.h"
#include "editor/ThemeFonts.h"

namespace velmora::theme
{
juce::PathStrokeType roundedStroke (float width)
{
    return { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

void drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, float radius)
{
    g.setGradientFill (juce::ColourGradient (panelTop, bounds.getX(), bounds.getY(),
                                             panelBottom, bounds.getX(), bounds.getBottom(), false));
    g.fillRoundedRectangle (bounds, radius);

    g.setColour (hairline);
    // Shrinking by half a pixel puts the 1-pixel outline inside the bounds rather than half
    // outside them.
    g.drawRoundedRectangle (bounds.reduced (0.5f), radius, 1.0f);
}

void drawSectionHeader (juce::Graphics& g, float panelWidth, const juce::String& title, juce::Colour accent)
{
    g.setColour (textPrimary);
    g.setFont (titleFont (12.5f));
    g.drawText (title.toUpperCase(), juce::Rectangle<float> (14.0f, 8.0f, panelWidth - 28.0f, 14.0f),
                juce::Justification::centredLeft, true);

    // First comes a faint pill, then a full-colour bar 2 units inside it on every side: 12+2=14
    // across, 21.5+2=23.5 down, 22-4=18 wide.
    g.setColour (accent.withAlpha (static_cast<juce::uint8> (0x40)));
    g.fillRoundedRectangle (12.0f, 21.5f, 22.0f, 6.0f, 3.0f);
    g.setColour (accent);
    g.fillRoundedRectangle (14.0f, 23.5f, 18.0f, 2.0f, 1.0f);
}

void strokeGlow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width)
{
    // Width 2 is stroked at 6.8, then 4, then 2. The widest and faintest pass goes first, so the
    // narrower, brighter passes land on top.
    g.setColour (colour.withAlpha (static_cast<juce::uint8> (0x1A)));
    g.strokePath (path, roundedStroke (width * 3.4f));
    g.setColour (colour.withAlpha (static_cast<juce::uint8> (0x38)));
    g.strokePath (path, roundedStroke (width * 2.0f));
    g.setColour (colour);
    g.strokePath (path, roundedStroke (width));
}
} // namespace velmora::theme
