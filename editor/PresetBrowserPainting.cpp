/*
 * Paints the preset bar from the boxes laid out by resized and the values cached by refresh. Each
 * box gets a rounded fill and a border, brighter when hovered, and then its glyph or label.
 * Painting order follows the boxes from left to right in groups: the arrows, the name box, the
 * compare pair, then copy and save.
 */
#include "editor/Palette.h"
#include "editor/PresetBrowserComponent.h"
#include "editor/ThemeFonts.h"

namespace velmora
{
namespace
{
// The corner radius shared by the box fills, borders and the active-slot outline.
constexpr float cornerSize = 6.0f;
constexpr float modifiedMarkDiameter = 5.0f;

juce::Path triangle (juce::Point<float> tip, juce::Point<float> a, juce::Point<float> b)
{
    juce::Path path;
    path.addTriangle (tip, a, b);
    return path;
}
} // namespace

void PresetBrowserComponent::paint (juce::Graphics& g)
{
    drawArrows (g);
    drawNameBox (g);
    drawCompareButtons (g);
    drawCopyAndSave (g);
}

void PresetBrowserComponent::drawButtonBox (juce::Graphics& g, juce::Rectangle<float> box, bool hovered,
                                            juce::Colour fill) const
{
    // brighter (0.12) lifts the hovered fill slightly without changing its hue.
    g.setColour (hovered ? fill.brighter (0.12f) : fill);
    g.fillRoundedRectangle (box, cornerSize);

    g.setColour (hovered ? theme::hoverBorder : theme::fieldOutline);
    // Inset by half a pixel so the 1-pixel border falls on whole pixels inside the box; the size
    // shrinks by one but never below zero.
    g.drawRoundedRectangle (box.getX() + 0.5f, box.getY() + 0.5f, std::max (box.getWidth() - 1.0f, 0.0f),
                            std::max (box.getHeight() - 1.0f, 0.0f), cornerSize, 1.0f);
}

void PresetBrowserComponent::drawArrows (juce::Graphics& g) const
{
    for (const auto area : { previous, next })
    {
        const auto box = getAreaBounds (area);
        drawButtonBox (g, box, hoveredArea == area, theme::fieldBackground);

        const auto c = box.getCentre();
        // For previous, the tip sits at c.x - 4.5 and the flat edge at c.x + 4.5, so it points
        // left; next mirrors it.
        const float side = area == previous ? 1.0f : -1.0f; // where the flat side lies
        g.setColour (theme::textPrimary);
        g.fillPath (triangle ({ c.x - 4.5f * side, c.y }, { c.x + 4.5f * side, c.y - 4.5f }, { c.x + 4.5f * side, c.y + 4.5f }));
    }
}

void PresetBrowserComponent::drawNameBox (juce::Graphics& g) const
{
    const auto box = getAreaBounds (name);
    drawButtonBox (g, box, hoveredArea == name, theme::fieldBackground);

    // 10 pixels of padding on each side; the 286-wide name box leaves 266 for text.
    auto textArea = box.reduced (10.0f, 0.0f);
    // The modified mark sits at the box's right end: the texts keep clear of it.
    if (shownModified)
        textArea.removeFromRight (modifiedMarkDiameter);

    // The category is looked up now; the name and mark come from the last refresh.
    const auto current = getCurrentPresetIndex();
    const auto category = current != -1 ? presetManager.getPresetCategory (current).toUpperCase() : juce::String();
    // The category shows only when more than 200 pixels remain. It then takes the rightmost 70, so
    // the name is clipped before it.
    if (category.isNotEmpty() && textArea.getWidth() > 200.0f)
    {
        g.setColour (theme::textMuted);
        g.setFont (theme::monoFont (9.5f));
        g.drawText (category, textArea.removeFromRight (70.0f), juce::Justification::centredRight, true);
    }

    // An empty name reads "Factory Default", and a modified preset gets " *" appended.
    const auto text = (shownName.isEmpty() ? juce::String ("Factory Default") : shownName) + (shownModified ? " *" : "");
    g.setColour (theme::textPrimary);
    g.setFont (theme::titleFont (13.0f));
    g.drawText (text, textArea, juce::Justification::centredLeft, true);

    if (shownModified)
    {
        g.setColour (theme::amber);
        // The dot spans from 12 to 7 pixels inside the right end, within the strip removed from
        // the text area above.
        g.fillEllipse (box.getRight() - 12.0f, box.getCentreY() - 2.5f, modifiedMarkDiameter, modifiedMarkDiameter);
    }
}

void PresetBrowserComponent::drawCompareButtons (juce::Graphics& g) const
{
    for (int slot = 0; slot < 2; ++slot)
    {
        const auto area = slot == 0 ? compareA : compareB;
        const auto box = getAreaBounds (area);
        // The highlight follows the slot cached by the last refresh, not the live slot.
        const bool active = shownSlot == slot;

        drawButtonBox (g, box, hoveredArea == area, active ? theme::highlightBackground : theme::fieldBackground);
        if (active)
        {
            g.setColour (theme::accentOutput.withAlpha (0.55f));
            // An accent outline, drawn over the normal border and half a pixel inside it.
            g.drawRoundedRectangle (box.reduced (0.5f), cornerSize, 1.2f);
        }

        g.setColour (active ? theme::highlightText : theme::textMuted);
        g.setFont (theme::titleFont (12.0f));
        g.drawText (slot == 0 ? "A" : "B", box, juce::Justification::centred, true);
    }
}

void PresetBrowserComponent::drawCopyAndSave (juce::Graphics& g) const
{
    const auto copyBox = getAreaBounds (copy);
    drawButtonBox (g, copyBox, hoveredArea == copy, theme::fieldBackground);
    g.setColour (theme::textMuted);
    g.setFont (theme::monoFont (10.5f));
    // The label names the copy direction, from the active slot to the other, as
    // copyActiveSlotToOther performs it.
    g.drawText (shownSlot == 0 ? "A>B" : "B>A", copyBox, juce::Justification::centred, true);

    const auto saveBox = getAreaBounds (save);
    drawButtonBox (g, saveBox, hoveredArea == save, theme::fieldBackground);
    g.setColour (theme::accentSave);
    g.setFont (theme::titleFont (11.5f));
    g.drawText ("SAVE", saveBox, juce::Justification::centred, true);
}
} // namespace velmora
