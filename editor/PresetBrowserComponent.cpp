/*
 * Keeps the preset bar's state and handles its input. refresh caches the name, the modified flag
 * and the A/B slot, so painting works on a stable snapshot. resized cuts the seven boxes, the
 * mouse handlers hit-test them, and mouseUp runs the chosen action and then refreshes. Selecting
 * or saving records a ChosenPreset, so getCurrentPresetIndex can tell apart presets that share a
 * name.
 */
#include "editor/PresetBrowserComponent.h"

#include "editor/PresetModifiedCheck.h"
#include "presets/FactoryPresets.h"

namespace velmora
{
PresetBrowserComponent::PresetBrowserComponent (PresetManager& presetManagerToUse)
    : presetManager (presetManagerToUse)
{
    setName ("Preset browser");
    presetManager.rescanUserPresets();
}

PresetBrowserComponent::~PresetBrowserComponent()
{
    // Anything still open would outlive the editor and its look-and-feel.
    closeMenu();
    openDialogs.clear();
}

void PresetBrowserComponent::refresh()
{
    const auto& name = presetManager.currentPresetName;
    // Modified is recomputed on each call by comparing a fresh capture of the parameters with the
    // snapshot taken at load.
    const bool modified = differsFromLoaded (presetManager.captureParameters(), presetManager.loadedSnapshot);
    const int slot = presetManager.abCompare.activeSlot;

    // Without this early return the bar would repaint on every display refresh.
    if (name == shownName && modified == shownModified && slot == shownSlot)
        return;

    shownName = name;
    shownModified = modified;
    shownSlot = slot;
    repaint();
}

void PresetBrowserComponent::resized()
{
    // Strips are cut from the outside in; each takes what it asks for or
    // whatever is left.
    auto rest = getLocalBounds().toFloat();
    // Area values start at 1 because none is 0, so area - 1 indexes the seven boxes.
    const auto box = [this] (Area area) -> juce::Rectangle<float>& { return areas[static_cast<std::size_t> (area - 1)]; };

    // On the 510-wide bar, the right-hand strips take 164, previous and next take 30 each, and the
    // name box keeps 286. B is cut before A, so A sits to the left of B.
    box (save) = rest.removeFromRight (52.0f);
    rest.removeFromRight (6.0f);
    box (copy) = rest.removeFromRight (44.0f);
    rest.removeFromRight (4.0f);
    box (compareB) = rest.removeFromRight (24.0f);
    box (compareA) = rest.removeFromRight (24.0f);
    rest.removeFromRight (10.0f);
    box (previous) = rest.removeFromLeft (26.0f);
    rest.removeFromLeft (4.0f);
    box (next) = rest.removeFromRight (26.0f);
    rest.removeFromRight (4.0f);
    box (name) = rest;
}

juce::Rectangle<float> PresetBrowserComponent::getAreaBounds (Area area) const
{
    // none has no box: the empty rectangle it returns draws nothing and contains no point.
    return area == none ? juce::Rectangle<float>() : areas[static_cast<std::size_t> (area - 1)];
}

PresetBrowserComponent::Area PresetBrowserComponent::hitTestArea (juce::Point<float> position) const
{
    // The boxes do not overlap, so the first hit is the only one; a point in a gap returns none.
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (areas[i].contains (position))
            return static_cast<Area> (i + 1);
    return none;
}

void PresetBrowserComponent::mouseMove (const juce::MouseEvent& event)
{
    const auto area = hitTestArea (event.position);
    if (area == hoveredArea)
        return;

    hoveredArea = area;
    repaint();
}

void PresetBrowserComponent::mouseExit (const juce::MouseEvent&)
{
    if (hoveredArea == none)
        return;

    hoveredArea = none;
    repaint();
}

void PresetBrowserComponent::mouseUp (const juce::MouseEvent& event)
{
    // A press that turned into a drag does nothing.
    if (event.mouseWasDraggedSinceMouseDown())
        return;

    // The release position decides, whichever button was used.
    switch (hitTestArea (event.position))
    {
        case previous: stepPreset (-1); break;
        case next: stepPreset (1); break;
        case name: showPresetMenu(); break;
        // toggleAB is called only when the clicked slot is not already active, so clicking the
        // active slot changes nothing.
        case compareA: if (presetManager.abCompare.activeSlot != 0) presetManager.toggleAB(); break;
        case compareB: if (presetManager.abCompare.activeSlot != 1) presetManager.toggleAB(); break;
        case copy: copyActiveSlotToOther(); break;
        case save: showSaveDialog(); break;
        case none: break;
    }

    // Refreshing here shows the action's effect without waiting for the next display refresh.
    refresh();
}

void PresetBrowserComponent::stepPreset (int direction)
{
    const int count = presetManager.getNumPresets();
    const int current = getCurrentPresetIndex();

    // With no known current preset, previous goes to the last preset and next to the first.
    // Otherwise, adding count keeps the modulo non-negative: with 5 presets at index 0, (0 + 5 -
    // 1) % 5 = 4 wraps to the last.
    if (current < 0)
        selectPreset (direction < 0 ? count - 1 : 0);
    else
        selectPreset ((current + count + direction) % count);
}

void PresetBrowserComponent::selectPreset (int index)
{
    ChosenPreset choice;
    // Indexes below kNumFactoryPresets are factory rows, and the rest index the user list from
    // zero. An index outside both leaves only the name to be set.
    const auto listPosition = index - kNumFactoryPresets;
    if (index >= 0 && listPosition < 0)
        choice.factoryRow = index;
    else if (listPosition >= 0 && listPosition < static_cast<int> (presetManager.userPresets.size()))
        choice.userFile = presetManager.userPresets[static_cast<std::size_t> (listPosition)].file;

    // chosen changes only when the manager accepts the selection, and it takes the name the
    // manager then reports.
    if (presetManager.selectPreset (index))
    {
        choice.name = presetManager.currentPresetName;
        chosen = choice;
    }
}

int PresetBrowserComponent::getCurrentPresetIndex() const
{
    // The remembered choice holds only while the manager still reports its name. A user entry must
    // match both file and name, and its index is searched again because a rescan can reorder the
    // list.
    if (chosen.name.isNotEmpty() && chosen.name == presetManager.currentPresetName)
    {
        if (chosen.factoryRow >= 0)
            return chosen.factoryRow;

        const auto& list = presetManager.userPresets;
        for (std::size_t j = 0; j < list.size(); ++j)
            if (list[j].file == chosen.userFile && list[j].name == chosen.name)
                return kNumFactoryPresets + static_cast<int> (j);
    }

    // Otherwise the current preset is whichever one the manager finds by name.
    return presetManager.findCurrentPresetIndex();
}

void PresetBrowserComponent::copyActiveSlotToOther()
{
    auto& ab = presetManager.abCompare;
    // The live parameters are stored into the active slot first, so the copy carries the current
    // edits.
    ab.storeActive (presetManager.captureParameters());
    const auto active = static_cast<std::size_t> (ab.activeSlot);
    // With two slots, 1 - active is the other one.
    ab.slots[1 - active] = ab.slots[active];
}
} // namespace velmora
