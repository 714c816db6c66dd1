/*
 * Holds the editor's colour constants, grouped roughly by role: window and panel backgrounds,
 * text, the module and action accents, field and button parts, and the knob's parts. Being inline,
 * each constant is one object shared by every file that includes this header.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's fixed colours, as 32-bit ARGB words. Nothing changes them at
// run time; every part of the window takes its colours from here.
namespace velmora::theme
{
inline const juce::Colour backgroundTop { 0xFF172636u };
inline const juce::Colour backgroundBottom { 0xFF080D13u };
inline const juce::Colour headerBand { 0xFF06090Du };
// The top byte is alpha, so 0x0F gives an almost transparent white line that shows on any dark
// background.
inline const juce::Colour hairline { 0x0FFFFFFFu };
inline const juce::Colour windowBackground { 0xFF0B1118u };
inline const juce::Colour panelTop { 0xFF1C2833u };
inline const juce::Colour panelBottom { 0xFF131B24u };
inline const juce::Colour textPrimary { 0xFFE8ECF2u };
inline const juce::Colour textMuted { 0xFF8FA3B8u };
// These three accents are the arc colours of knob modules 1, 2 and 3 in knobModuleColour.
inline const juce::Colour accentPhysics { 0xFF00E5FFu };
inline const juce::Colour accentTracking { 0xFFD500F9u };
inline const juce::Colour accentAlign { 0xFF00E676u };
// Used for the outline of the active A/B compare box.
inline const juce::Colour accentOutput { 0xFF2CD5FFu };
inline const juce::Colour accentDefault { 0xFF5EC8F0u };
inline const juce::Colour accentWarning { 0xFFFF6A3Du };
// The colour of the SAVE label in the preset bar.
inline const juce::Colour accentSave { 0xFF22E06Bu };
// The colour of the preset bar's modified mark.
inline const juce::Colour amber { 0xFFFFB020u };
// The fill of the active compare box; highlightText is its label and also the colour of a knob's
// hero rings.
inline const juce::Colour highlightBackground { 0xFF2F6478u };
inline const juce::Colour highlightText { 0xFFF4FCFFu };
inline const juce::Colour fieldBackground { 0xFF0E161Eu };
// fieldOutline is a preset-bar box's normal border; hoverBorder replaces it while the mouse is
// over the box.
inline const juce::Colour fieldOutline { 0xFF2A3745u };
inline const juce::Colour buttonFill { 0xFF111922u };
inline const juce::Colour popupOutline { 0xFF263340u };
inline const juce::Colour toggleBorder { 0xFF3A4654u };
inline const juce::Colour hoverBorder { 0xFF4B5A6Bu };
inline const juce::Colour toggleOffDot { 0xFF2A3440u };
// From here to knobPointer are the knob's layers as drawKnob paints them, from the track outward
// to the pointer.
inline const juce::Colour trackBackground { 0xFF070B10u };
inline const juce::Colour arcInactive { 0xFF2A3546u };
inline const juce::Colour knobBodyCentre { 0xFF2B3644u };
inline const juce::Colour knobBodyEdge { 0xFF0B1015u };
inline const juce::Colour knobOutline { 0xFF070A0Eu };
inline const juce::Colour capTop { 0xFF27313Du };
inline const juce::Colour capBottom { 0xFF0F151Cu };
inline const juce::Colour capRim { 0xFF080C10u };
inline const juce::Colour knobPointer { 0xFFF4F8FBu };
inline const juce::Colour slate { 0xFF5C6B7Cu };
inline const juce::Colour screenBlack { 0xFF020407u };
// Like hairline, mostly transparent white through its small alpha byte.
inline const juce::Colour gridDot { 0x0EFFFFFFu };
inline const juce::Colour violet { 0xFF9D6BFFu };
} // namespace velmora::theme
