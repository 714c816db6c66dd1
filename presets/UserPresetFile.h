#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace velmora
{

/** The file that stores a user preset of this name: the safe file-name stem
    plus ".vpreset", directly inside `folder`.

    The path is joined by hand because juce::File::getChildFile would read a
    leading "~" as a home folder. Returns an empty juce::File when `folder` is
    empty, so nothing is ever placed at the file-system root. */
juce::File userPresetFileIn (const juce::File& folder, const std::string& presetName);

/** A hidden scratch file beside `target` for writing a preset before it
    replaces the target. Its name never matches "*.vpreset", so a save cut
    short by a crash leaves no half-written preset in the list. */
juce::File presetScratchFileFor (const juce::File& target);

} // namespace velmora
