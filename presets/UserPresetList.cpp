#include "PresetManager.h"

#include "PresetXml.h"
#include "Utf8Text.h"
#include "UserPluginFolder.h"

#include <algorithm>

namespace velmora
{
namespace
{
/** Bounds the work of a rescan, which runs every time the preset menu opens. */
constexpr std::size_t kMaxUserPresets = 500;
} // namespace

void PresetManager::rescanUserPresets()
{
    userPresets.clear();

    const auto folder = getUserPresetFolder();
    if (folder == juce::File() || ! folder.isDirectory())
        return;

    const auto children = folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + kPresetFileExtension);

    // The cap applies in directory order, so no file beyond the 500th good one is even opened.
    for (const auto& child : children)
    {
        if (userPresets.size() >= kMaxUserPresets)
            break;

        Preset preset;
        if (loadPresetFile (child, preset))
            userPresets.push_back ({ fromUtf8 (preset.name), fromUtf8 (preset.category), child });
    }

    std::sort (userPresets.begin(), userPresets.end(), [] (const UserPresetEntry& a, const UserPresetEntry& b)
               { return a.name.compareIgnoreCase (b.name) < 0; });
}

const UserPresetEntry& PresetManager::getUserPreset (int index) const
{
    // Callers check the index first; an empty list still must not be read past its end.
    static const UserPresetEntry noEntry;
    if (userPresets.empty())
        return noEntry;

    const auto last = static_cast<int> (userPresets.size()) - 1;
    return userPresets[static_cast<std::size_t> (juce::jlimit (0, last, index))];
}

} // namespace velmora
