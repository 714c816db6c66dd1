#pragma once

#include "editor/KnobShadowCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** Everything that decides how one rotary knob looks. */
struct KnobLook
{
    juce::Rectangle<float> bounds;
    float position = 0.0f;   // 0..1 along the arc
    float startAngle = 0.0f; // radians, clockwise from 12 o'clock
    float endAngle = 0.0f;
    juce::Colour colour;     // the value arc's colour
    bool enabled = true;
    bool hero = false;       // glow rings around the body
};

/** The slider properties a knob is styled by: "module" (int, as
    knobModuleColour takes it) and "hero" (bool: glow rings). */
extern const juce::Identifier knobModuleProperty;
extern const juce::Identifier knobHeroProperty;

/** The arc colour of a knob of panel `module` (1 Physics, 2 Signal Tracking,
    3 Phase Align); any other module keeps `ownColour`. */
juce::Colour knobModuleColour (int module, juce::Colour ownColour);

/** The product's rotary knob: track and value arcs, a shadowed body, a cap
    and a pointer, all scaled to the smaller side of the bounds. Knobs whose
    bounds start on whole units (all the window's) take their shadow from
    `shadows`. */
void drawKnob (juce::Graphics& g, const KnobLook& knob, KnobShadowCache& shadows);
} // namespace velmora
