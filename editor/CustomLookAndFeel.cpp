/*
 * Styles the window's widgets in two layers. The constructor sets default colour ids from the
 * theme palette once. The overrides then redraw toggles, sliders, menu headers and the corner
 * resizer, and pick fonts through the theme helpers so that text uses the embedded typefaces.
 * Knobs and labels are styled from component properties the editor sets. Slider properties choose
 * the knob's colour and hero flag. Label properties choose the font role and height. Every knob
 * this instance paints shares one shadow cache, knobShadows.
 */
#include "editor/CustomLookAndFeel.h"

#include "editor/KnobDrawing.h"
#include "editor/Palette.h"
#include "editor/ThemeDrawing.h"
#include "editor/ThemeFonts.h"

namespace velmora
{
CustomLookAndFeel::CustomLookAndFeel()
{
    using namespace theme;
    // These are only defaults: a component that sets its own colour, as the editor does for each
    // knob's fill and each toggle's tick, overrides them.
    setColour (juce::ResizableWindow::backgroundColourId, windowBackground);
    setColour (juce::Label::textColourId, textPrimary);
    setColour (juce::Slider::rotarySliderFillColourId, accentDefault);
    setColour (juce::Slider::textBoxTextColourId, textPrimary);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour (juce::ToggleButton::textColourId, textPrimary);
    setColour (juce::ToggleButton::tickColourId, accentDefault);
    setColour (juce::TooltipWindow::backgroundColourId, panelBottom);
    setColour (juce::TooltipWindow::textColourId, textPrimary);
    setColour (juce::TooltipWindow::outlineColourId, popupOutline);
    setColour (juce::PopupMenu::backgroundColourId, panelBottom);
    setColour (juce::PopupMenu::textColourId, textPrimary);
    setColour (juce::PopupMenu::headerTextColourId, textMuted);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, highlightBackground);
    setColour (juce::PopupMenu::highlightedTextColourId, highlightText);
    setColour (juce::AlertWindow::backgroundColourId, panelTop);
    setColour (juce::AlertWindow::textColourId, textPrimary);
    setColour (juce::AlertWindow::outlineColourId, popupOutline);
    setColour (juce::TextEditor::backgroundColourId, fieldBackground);
    setColour (juce::TextEditor::textColourId, textPrimary);
    setColour (juce::TextEditor::outlineColourId, fieldOutline);
    setColour (juce::TextEditor::focusedOutlineColourId, accentDefault);
    setColour (juce::TextButton::buttonColourId, buttonFill);
    setColour (juce::TextButton::textColourOffId, textPrimary);
}

CustomLookAndFeel::~CustomLookAndFeel() = default;

void CustomLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool)
{
    const auto h = static_cast<float> (button.getHeight());
    // The 20 x 20 box sits 5 px from the left and is centred vertically (for a 30 px button its
    // top is at 5). It ends at x = 25, and the caption begins at 34.
    const juce::Rectangle<float> box (5.0f, h / 2.0f - 10.0f, 20.0f, 20.0f);
    const auto tick = button.findColour (juce::ToggleButton::tickColourId);
    const bool on = button.getToggleState();

    // Two wide translucent strokes are drawn before the fill. The fill then covers their inner
    // halves, so only the outer part shows, as a soft halo around the box.
    if (on)
    {
        g.setColour (tick.withAlpha (0.10f));
        g.drawRoundedRectangle (box, 6.0f, 8.0f);
        g.setColour (tick.withAlpha (0.22f));
        g.drawRoundedRectangle (box, 6.0f, 5.0f);
    }

    g.setColour (theme::buttonFill);
    g.fillRoundedRectangle (box, 6.0f);

    // An on state wins over hover for the border colour.
    g.setColour (on ? tick : (highlighted ? theme::hoverBorder : theme::toggleBorder));
    g.drawRoundedRectangle (box, 6.0f, 2.0f);

    if (on)
    {
        // The faint disc (x 8.16 + 6.84 = 15) and the dot below (11.4 + 3.6 = 15) share the box's
        // centre at x = 15, y = h / 2.
        g.setColour (tick.withAlpha (static_cast<juce::uint8> (0x40)));
        g.fillEllipse (8.16f, h / 2.0f - 6.84f, 13.68f, 13.68f);
    }

    g.setColour (on ? tick : theme::toggleOffDot);
    g.fillEllipse (11.4f, h / 2.0f - 3.6f, 7.2f, 7.2f);

    g.setColour (theme::textPrimary);
    g.setFont (theme::monoFont (11.0f));
    // The width is clamped at zero so that a button narrower than 34 px gives an empty caption
    // area rather than a negative one.
    const auto captionWidth = std::max (static_cast<float> (button.getWidth()) - 34.0f, 0.0f);
    g.drawText (button.getButtonText().toUpperCase(), juce::Rectangle<float> (34.0f, 0.0f, captionWidth, h),
                juce::Justification::centredLeft, true);
}

juce::Font CustomLookAndFeel::getPopupMenuFont()
{
    return theme::monoFont (13.0f);
}

// The framework draws section headers in a bold copy of the menu font, and
// a bold copy of an embedded typeface falls back to a system font.
void CustomLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                    const juce::String& sectionName)
{
    // This uses the regular menu font instead of the framework's bold copy. The text is drawn
    // bottom-left in the upper 80 % of the row, inset 12 px on the left and 4 px on the right.
    g.setFont (getPopupMenuFont());
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    g.drawFittedText (sectionName, area.getX() + 12, area.getY(), area.getWidth() - 16,
                      static_cast<int> (static_cast<float> (area.getHeight()) * 0.8f),
                      juce::Justification::bottomLeft, 1);
}

juce::Font CustomLookAndFeel::getLabelFont (juce::Label& label)
{
    const auto& properties = label.getProperties();
    // A missing height reads as -1, and sized() then returns the caller's fallback. For example,
    // kFontHeight 9.5 with the title role gives titleFont (9.5), while no height with that role
    // gives titleFont (16).
    const auto height = static_cast<float> (static_cast<double> (properties.getWithDefault (theme::kFontHeight, -1.0)));
    const auto sized = [height] (float fallback) { return height > 0.0f ? height : fallback; };

    // An explicit role wins over the parent check below. Any role value other than title or
    // readout gets the mono font.
    if (properties.contains (theme::kFontRole))
    {
        switch (static_cast<int> (properties[theme::kFontRole]))
        {
            case theme::FontRole::title: return theme::titleFont (sized (16.0f));
            case theme::FontRole::readout: return theme::readoutFont (sized (13.0f));
            default: return theme::monoFont (sized (13.0f));
        }
    }

    // A label with no role whose parent is a Slider is that slider's value text box, so it gets
    // the readout font.
    if (dynamic_cast<juce::Slider*> (label.getParentComponent()) != nullptr)
        return theme::readoutFont (sized (14.0f));
    return theme::monoFont (sized (13.0f));
}

void CustomLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    // Always drawn across, whatever the slider's style.
    const auto mid = static_cast<float> (y) + static_cast<float> (height) * 0.5f;
    // The track is inset 6 px at each end, and the thumb is clamped to it. With x = 0 and width =
    // 100, the track runs from 6 to 94, and a sliderPos of 2 draws the thumb at 6.
    const auto left = static_cast<float> (x) + 6.0f;
    const auto right = static_cast<float> (x + width) - 6.0f;
    const auto thumb = sliderPos < left ? left : std::min (sliderPos, right);
    const auto fill = slider.findColour (juce::Slider::rotarySliderFillColourId);

    juce::Path track;
    track.startNewSubPath (left, mid);
    track.lineTo (right, mid);
    g.setColour (theme::trackBackground);
    // The 6 px background track is stroked first so the 3.5 px glowing value line lies on top of
    // it.
    g.strokePath (track, theme::roundedStroke (6.0f));

    juce::Path value;
    value.startNewSubPath (left, mid);
    value.lineTo (thumb, mid);
    theme::strokeGlow (g, value, fill, 3.5f);

    const juce::Rectangle<float> knob (thumb - 8.0f, mid - 8.0f, 16.0f, 16.0f);
    // The gradient runs from 9 px above to 9 px below the centre, just beyond the 8 px radius of
    // the cap.
    g.setGradientFill (juce::ColourGradient (theme::capTop.brighter (0.2f), thumb, mid - 9.0f,
                                             theme::capBottom, thumb, mid + 9.0f, false));
    g.fillEllipse (knob);
    g.setColour (theme::capRim);
    g.drawEllipse (knob, 1.2f);
    g.setColour (fill);
    g.fillEllipse (thumb - 2.5f, mid - 2.5f, 5.0f, 5.0f);
}

void CustomLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float position, float startAngle, float endAngle, juce::Slider& slider)
{
    KnobLook knob;
    knob.bounds = juce::Rectangle<int> (x, y, width, height).toFloat();
    knob.position = position;
    knob.startAngle = startAngle;
    knob.endAngle = endAngle;
    // A knob without the module property reads 0. Its own fill colour is passed along with the
    // module to choose the colour.
    knob.colour = knobModuleColour (slider.getProperties().getWithDefault (knobModuleProperty, 0),
                                    slider.findColour (juce::Slider::rotarySliderFillColourId));
    knob.enabled = slider.isEnabled();
    knob.hero = slider.getProperties().getWithDefault (knobHeroProperty, false);
    // The shadow cache is a member, so shadows built for one knob are kept across paints and
    // shared by every knob this look-and-feel draws.
    drawKnob (g, knob, knobShadows);
}

juce::Font CustomLookAndFeel::getSliderPopupFont (juce::Slider&)
{
    return theme::readoutFont (15.0f);
}

void CustomLookAndFeel::drawCornerResizer (juce::Graphics& g, int width, int height, bool mouseOver, bool dragging)
{
    // The resizer is fully opaque while hovered or dragged.
    g.setColour (theme::accentDefault.withAlpha (static_cast<juce::uint8> (mouseOver || dragging ? 0xFF : 0xB2)));
    const auto m = static_cast<float> (std::min (width, height));
    for (int i = 1; i <= 3; ++i)
    {
        // The result is three parallel diagonals stepping away from the corner. For m = 16 the
        // insets are 11.68, 7.36 and 3.04, and each line runs from (inset, 14.5) to (14.5, inset).
        const auto inset = m - 0.27f * m * static_cast<float> (i);
        juce::Path line;
        line.startNewSubPath (inset, m - 1.5f);
        line.lineTo (m - 1.5f, inset);
        g.strokePath (line, theme::roundedStroke (1.8f));
    }
}

juce::Font CustomLookAndFeel::getAlertWindowTitleFont() { return theme::titleFont (17.0f); }
juce::Font CustomLookAndFeel::getAlertWindowMessageFont() { return theme::monoFont (13.0f); }
juce::Font CustomLookAndFeel::getAlertWindowFont() { return theme::monoFont (12.0f); }

juce::Font CustomLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The font is 55 % of the button height, capped at 14. A 20 px button gets 11, and a 30 px
    // button gets 14 instead of 16.5.
    return theme::titleFont (std::min (14.0f, static_cast<float> (buttonHeight) * 0.55f));
}

juce::Font CustomLookAndFeel::getComboBoxFont (juce::ComboBox&) { return theme::monoFont (13.0f); }
} // namespace velmora
