#pragma once

#include "editor/KnobShadowCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** The window's widgets in the product's own style: colours for every
    framework widget, the knobs, the mix slider, the toggles and the corner
    resizer, and the embedded fonts everywhere text is drawn.

    Styling comes from component properties the editor sets:
    knobModuleProperty (int, the knob's panel: 1 Physics, 2 Signal Tracking,
    3 Phase Align) and knobHeroProperty (bool) on knobs; theme::kFontHeight
    (double) and theme::kFontRole (int) on labels. A label's own font is
    never used. */
class CustomLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeel();
    ~CustomLookAndFeel() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

    juce::Font getPopupMenuFont() override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;

    juce::Font getLabelFont (juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                           juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Font getSliderPopupFont (juce::Slider&) override;

    void drawCornerResizer (juce::Graphics&, int width, int height, bool mouseOver, bool dragging) override;

    // Dialogs, their buttons and combo boxes would otherwise fall back to
    // whatever sans-serif font the system has, or to none.
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;

private:
    KnobShadowCache knobShadows;
};
} // namespace velmora
