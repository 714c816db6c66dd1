#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The three typefaces the editor draws with, built into the module, and the
// label property through which a label asks for one of them.
namespace velmora::theme
{
// Plus Jakarta Sans Bold: the product title, section headers, knob captions,
// the preset name and the A/B and SAVE buttons.
juce::Font titleFont (float height);
// JetBrains Mono Medium: status texts, toggles, menus, the well's texts.
juce::Font monoFont (float height);
// Share Tech Mono: value boxes and the well's numeric readouts.
juce::Font readoutFont (float height);

// An int property on a label: which typeface the look-and-feel gives it.
extern const juce::Identifier kFontRole;
// A double property on a label ("fontHeight"): its font's height, in place
// of the role's default.
extern const juce::Identifier kFontHeight;

enum FontRole : int
{
    title = 0,   // title font, 16 by default
    readout = 2, // readout font, 13 by default
    // any other value: mono font, 13 by default
};

// Gives the component the title font role, replacing any role it had.
void setTitleFontRole (juce::Component& component);
} // namespace velmora::theme
