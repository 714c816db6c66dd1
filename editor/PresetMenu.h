#pragma once

#include "processor/PresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** Ids of the preset menu: a preset's index plus 1, and three commands. */
namespace presetMenuIds
{
constexpr int noUserPresets = -1; // the disabled "(none saved yet)" line
constexpr int savePreset = 10000;
constexpr int deletePreset = 10001;
constexpr int openFolder = 10002;
} // namespace presetMenuIds

/** The preset menu for the presets as they stand: the factory presets under
    one upper-case header per category (in the table's order), a "USER"
    section, then Save, Delete and Open preset folder. `currentIndex` is the
    current preset's index (-1 for none): it is ticked, and Delete is offered
    only when it is a user preset. The user list is taken as it is; rescan it
    first. */
juce::PopupMenu buildPresetMenu (const PresetManager& presets, int currentIndex);
} // namespace velmora
