#include "PresetManager.h"

#include "UserPluginFolder.h"

namespace velmora
{

void PresetManager::rescanUserPresets()
{
    userPresets = scanUserPresetFolder (getUserPresetFolder());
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
