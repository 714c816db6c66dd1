#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace velmora
{

/** One readable preset file in the user's preset folder. */
struct UserPresetEntry
{
    juce::String name;
    juce::String category;
    juce::File file;
};

/** Most user presets a scan lists. The scan runs each time the preset menu
    opens, so its work is bounded. */
constexpr std::size_t kMaxUserPresets = 500;

/** The user preset list as the plug-in's menu shows it: the readable
    ".vpreset" files directly in `folder` (hidden ones included), at most 500
    of them taken in directory order, sorted by name ignoring case. A missing
    folder gives an empty list. Shared by the plug-in and the tools, so both
    list the same presets. */
std::vector<UserPresetEntry> scanUserPresetFolder (const juce::File& folder);

} // namespace velmora
