#include "UserPresetScan.h"

#include "PresetXml.h"
#include "Utf8Text.h"

#include <algorithm>

namespace velmora
{

std::vector<UserPresetEntry> scanUserPresetFolder (const juce::File& folder)
{
    std::vector<UserPresetEntry> found;

    if (folder == juce::File() || ! folder.isDirectory())
        return found;

    const auto children = folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + kPresetFileExtension);

    // The cap applies in directory order, so no file beyond the 500th good one is even opened.
    for (const auto& child : children)
    {
        if (found.size() >= kMaxUserPresets)
            break;

        Preset preset;
        if (loadPresetFile (child, preset))
            found.push_back ({ fromUtf8 (preset.name), fromUtf8 (preset.category), child });
    }

    std::sort (found.begin(), found.end(), [] (const UserPresetEntry& a, const UserPresetEntry& b)
               { return a.name.compareIgnoreCase (b.name) < 0; });
    return found;
}

} // namespace velmora
