/*
 * Builds the preset popup menu in three passes that share one id scheme. The preset at index i has
 * id i+1: factory presets hold indices 0 to kNumFactoryPresets-1, and user presets follow them in
 * list order. Commands use the fixed ids in presetMenuIds. currentIndex ticks the matching item
 * and decides whether Delete is enabled.
 */
#include "editor/PresetMenu.h"

#include "presets/FactoryPresets.h"

namespace velmora
{
namespace
{
juce::StringArray factoryCategoriesInTableOrder()
{
    juce::StringArray categories;
    // Each category is kept where it first appears in the table, so the order of the sections
    // follows the table.
    for (const auto& row : factoryPresets)
        categories.addIfNotAlreadyThere (row.category); // case-sensitive, as the table spells them
    return categories;
}

void addFactorySections (juce::PopupMenu& menu, int currentIndex)
{
    for (const auto& category : factoryCategoriesInTableOrder())
    {
        menu.addSectionHeader (category.toUpperCase());
        // The whole table is scanned once per category. Ids start at 1 because 0 is what the popup
        // returns when nothing is picked, so row 0 has id 1.
        for (int row = 0; row < kNumFactoryPresets; ++row)
            if (category == factoryPresets[static_cast<std::size_t> (row)].category)
                menu.addItem (row + 1, factoryPresets[static_cast<std::size_t> (row)].name, true, row == currentIndex);
    }
}

void addUserSection (juce::PopupMenu& menu, const PresetManager& presets, int currentIndex)
{
    menu.addSeparator();
    menu.addSectionHeader ("USER");

    const auto count = static_cast<int> (presets.userPresets.size());
    // The placeholder has id -1 and is disabled, so it can never come back as a choice.
    if (count == 0)
        menu.addItem (presetMenuIds::noUserPresets, "(none saved yet)", false, false);

    for (int j = 0; j < count; ++j)
    {
        // For example, with 10 factory presets the first user preset (j = 0) has index 10 and id
        // 11.
        const auto index = kNumFactoryPresets + j;
        menu.addItem (index + 1, presets.userPresets[static_cast<std::size_t> (j)].name, true, index == currentIndex);
    }
}

void addCommands (juce::PopupMenu& menu, const PresetManager& presets, int currentIndex)
{
    menu.addSeparator();
    menu.addItem (presetMenuIds::savePreset, "Save preset...", true, false);

    // Any factory index, or -1 for no preset, gets the disabled "Delete current" instead of the
    // named entry.
    if (currentIndex >= kNumFactoryPresets)
        menu.addItem (presetMenuIds::deletePreset, "Delete \"" + presets.getPresetName (currentIndex) + "\"", true, false);
    else
        menu.addItem (presetMenuIds::deletePreset, "Delete current", false, false);

    menu.addItem (presetMenuIds::openFolder, "Open preset folder", true, false);
}
} // namespace

juce::PopupMenu buildPresetMenu (const PresetManager& presets, int currentIndex)
{
    juce::PopupMenu menu;
    addFactorySections (menu, currentIndex);
    addUserSection (menu, presets, currentIndex);
    addCommands (menu, presets, currentIndex);
    return menu;
}
} // namespace velmora
