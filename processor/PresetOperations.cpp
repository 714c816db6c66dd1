#include "PresetManager.h"

#include "FactoryPresets.h"
#include "PresetLabel.h"
#include "PresetXml.h"
#include "Utf8Text.h"

#include <cstdint>

namespace velmora
{
int PresetManager::getNumPresets() const
{
    return kNumFactoryPresets + static_cast<int> (userPresets.size());
}

namespace
{
// What `label` takes of the factory or user preset at `index` (a factory
// preset and a user list entry both have a name and a category); empty
// outside the index range.
template <typename Label>
juce::String labelOf (const PresetManager& presets, int index, Label label)
{
    if (index < 0 || index >= presets.getNumPresets())
        return {};

    if (index < kNumFactoryPresets)
        return label (factoryPresets[static_cast<std::size_t> (index)]);

    return label (presets.getUserPreset (index - kNumFactoryPresets));
}
} // namespace

juce::String PresetManager::getPresetName (int index) const
{
    return labelOf (*this, index, [] (const auto& preset) { return juce::String (preset.name); });
}

juce::String PresetManager::getPresetCategory (int index) const
{
    return labelOf (*this, index, [] (const auto& preset) { return juce::String (preset.category); });
}

int PresetManager::findCurrentPresetIndex() const
{
    // Searching downwards lets a user preset win over a factory preset of the
    // same name, and the last of several equal user names win.
    for (int index = getNumPresets() - 1; index >= 0; --index)
        if (getPresetName (index) == currentPresetName)
            return index;

    return -1;
}

bool PresetManager::selectPreset (int index)
{
    if (index < 0 || index >= kNumFactoryPresets)
    {
        // Widened so that even INT_MIN gives a (rejected) list position instead of overflowing.
        const auto listPosition = static_cast<std::int64_t> (index) - kNumFactoryPresets;
        if (listPosition < 0 || listPosition >= static_cast<std::int64_t> (userPresets.size()))
            return false;

        return loadUserPreset (static_cast<int> (listPosition));
    }

    const auto& row = factoryPresets[static_cast<std::size_t> (index)];
    applyPreset (row.params, row.name);
    return true;
}

bool PresetManager::loadUserPreset (int listPosition)
{
    if (listPosition < 0 || listPosition >= static_cast<int> (userPresets.size()))
        return false;

    Preset preset;
    if (! loadPresetFile (userPresets[static_cast<std::size_t> (listPosition)].file, preset))
    {
        // The file went away or changed since the last scan: drop stale entries.
        rescanUserPresets();
        return false;
    }

    applyPreset (preset.params, fromUtf8 (preset.name));
    return true;
}

void PresetManager::applyPreset (const ParameterSnapshot& values, const juce::String& name)
{
    applySnapshot (values, true);
    loadedSnapshot = sanitiseSnapshot (values);
    currentPresetName = name;
    abCompare.storeActive (captureParameters());
}

void PresetManager::toggleAB()
{
    abCompare.storeActive (captureParameters());
    abCompare.activeSlot = 1 - abCompare.activeSlot;
    applySnapshot (abCompare.slots[static_cast<std::size_t> (abCompare.activeSlot)], true);
}

} // namespace velmora
