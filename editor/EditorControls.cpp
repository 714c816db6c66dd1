// How each control of the window is set up: knobs, the mix slider, toggles,
// combo boxes and the status labels, and their attachments to the
// parameters.

#include "editor/VelmoraAudioProcessorEditor.h"

#include "VelmoraAudioProcessor.h"
#include "editor/ControlTexts.h"
#include "editor/KnobDrawing.h"
#include "editor/Palette.h"
#include "editor/ThemeFonts.h"

namespace
{
using namespace velmora;

// The knobs' arc: from 7:30 round to 4:30, as the floats nearest 5 pi / 4
// and 11 pi / 4.
constexpr float rotaryStart = 3.9269909858703613f;
// This goes with stopAtEnd = true in setupKnob, so a drag stops at 4:30 instead of wrapping round
// to 7:30.
constexpr float rotaryEnd = 8.63938045501709f;

// The value popup of every knob and of the mix slider disappears this long after it is shown.
constexpr int valuePopupTimeoutMs = 2000;
} // namespace

// The Mass knob is the hero of the Physics row.
void VelmoraAudioProcessorEditor::setupKnob (Knob& knob, param::Index index, int module)
{
    // controlTexts is indexed like the parameter table, so the same index picks both the caption
    // and tooltip and the parameter id used for the attachment.
    const auto& text = controlTexts[index];
    auto& slider = knob.slider;
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 88, 20);
    slider.setRotaryParameters (rotaryStart, rotaryEnd, true);
    // The fill colour and the module property are both set. drawRotarySlider reads the property to
    // choose the colour, with this fill passed along.
    slider.setColour (juce::Slider::rotarySliderFillColourId, knobModuleColour (module, theme::accentDefault));
    slider.getProperties().set (knobModuleProperty, module);
    // The popup is parented to the editor, so it can draw over the surface and the neighbouring
    // controls. It shows while dragging, not on hover.
    slider.setPopupDisplayEnabled (true, false, this, valuePopupTimeoutMs);
    // The flag is set on every knob: true only for Mass and false for all the others.
    slider.getProperties().set (knobHeroProperty, index == param::mass);
    if (text.tooltip != nullptr)
        slider.setTooltip (juce::String::fromUTF8 (text.tooltip));
    surface.addAndMakeVisible (slider);
    knob.attachment = std::make_unique<SliderAttachment> (processorRef.parameters, parameterTable[index].id, slider);

    auto& label = knob.label;
    label.setText (juce::String (text.caption).toUpperCase(), juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    // getLabelFont reads this height. With the title role set below, the caption is drawn in
    // titleFont (9.5).
    label.getProperties().set (theme::kFontHeight, 9.5);
    label.setBorderSize (juce::BorderSize<int> (0));
    theme::setTitleFontRole (label);
    label.setColour (juce::Label::textColourId, theme::textPrimary);
    surface.addAndMakeVisible (label);
}

void VelmoraAudioProcessorEditor::setupMixSlider()
{
    auto& slider = mixKnob.slider;
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 90, 18);
    slider.setColour (juce::Slider::rotarySliderFillColourId, theme::accentDefault);
    slider.setPopupDisplayEnabled (true, false, this, valuePopupTimeoutMs);
    surface.addAndMakeVisible (slider);
    mixKnob.attachment = std::make_unique<SliderAttachment> (processorRef.parameters,
                                                             parameterTable[param::mix].id, slider);

    // Written as shown, not upper-cased; the framework's default border.
    auto& label = mixKnob.label;
    // Unlike the knob captions, this one is not upper-cased. It is also not passed through
    // String::fromUTF8.
    label.setText (controlTexts[param::mix].caption, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.getProperties().set (theme::kFontHeight, 11.0);
    theme::setTitleFontRole (label);
    label.setColour (juce::Label::textColourId, theme::textMuted);
    surface.addAndMakeVisible (label);
}

std::unique_ptr<VelmoraAudioProcessorEditor::ButtonAttachment>
VelmoraAudioProcessorEditor::setupToggle (juce::ToggleButton& toggle, param::Index index, juce::Colour tick)
{
    // drawToggleButton uses this tick colour for the halo, the border and the dot when the toggle
    // is on.
    toggle.setColour (juce::ToggleButton::tickColourId, tick);
    if (const auto* help = controlTexts[index].tooltip)
        toggle.setTooltip (juce::String::fromUTF8 (help));
    surface.addAndMakeVisible (toggle);
    return std::make_unique<ButtonAttachment> (processorRef.parameters, parameterTable[index].id, toggle);
}

std::unique_ptr<VelmoraAudioProcessorEditor::ComboBoxAttachment>
VelmoraAudioProcessorEditor::setupComboBox (juce::ComboBox& box, param::Index index)
{
    box.setColour (juce::ComboBox::backgroundColourId, theme::backgroundTop);
    box.setColour (juce::ComboBox::textColourId, theme::textPrimary);
    box.setColour (juce::ComboBox::outlineColourId, theme::textMuted.withAlpha (static_cast<juce::uint8> (0x80)));
    box.setColour (juce::ComboBox::arrowColourId, theme::accentSave);
    surface.addAndMakeVisible (box);

    const auto& text = controlTexts[index];
    // Item ids start at 1 because a ComboBox reserves 0 for no selection. The attachment maps item
    // i + 1 to choice i, and the static_assert in ControlTexts.h checks that the item counts match
    // the choices.
    for (int i = 0; i < text.numItems; ++i)
        box.addItem (text.items[static_cast<std::size_t> (i)], i + 1);

    // The tooltip is set unconditionally. Every combo box entry in controlTexts is built by
    // boxItems with a tooltip string.
    box.setTooltip (juce::String::fromUTF8 (text.tooltip));
    return std::make_unique<ComboBoxAttachment> (processorRef.parameters, parameterTable[index].id, box);
}

void VelmoraAudioProcessorEditor::setupStatusLabels()
{
    for (auto* label : { &sumLabel, &alignStatusLabel })
    {
        label->setJustificationType (juce::Justification::centredLeft);
        label->setColour (juce::Label::textColourId, theme::textMuted);
        surface.addAndMakeVisible (*label);
    }
    // The sum label is drawn in the title font at 13. The align status label has no role, and its
    // parent is the surface rather than a Slider, so it falls back to the mono font at 9.
    sumLabel.getProperties().set (theme::kFontHeight, 13.0);
    theme::setTitleFontRole (sumLabel);
    alignStatusLabel.getProperties().set (theme::kFontHeight, 9.0);
    for (auto* label : { &sumLabel, &alignStatusLabel })
        label->setBorderSize (juce::BorderSize<int> (0));

    // These two labels keep the default border and have no role, so getLabelFont gives them the
    // mono font at 10.
    for (auto* label : { &frequencyLabel, &sidechainLabel })
    {
        label->getProperties().set (theme::kFontHeight, 10.0);
        label->setJustificationType (juce::Justification::centredLeft);
        label->setColour (juce::Label::textColourId, theme::textMuted);
        surface.addAndMakeVisible (*label);
    }
}

// The physics and tracking parameter lists are searched in turn. Any other index is taken to be
// alignPhase, which is checked only by the debug assertion, so an unmatched index in a release
// build still returns alignPhaseKnob.
VelmoraAudioProcessorEditor::Knob& VelmoraAudioProcessorEditor::knobFor (param::Index index)
{
    for (std::size_t i = 0; i < physicsKnobs.size(); ++i)
        if (physicsKnobParameters[i] == index)
            return physicsKnobs[i];
    for (std::size_t i = 0; i < trackingKnobs.size(); ++i)
        if (trackingKnobParameters[i] == index)
            return trackingKnobs[i];
    jassert (index == param::alignPhase);
    return alignPhaseKnob;
}
