#pragma once

#include "ParameterSnapshot.h"
#include "UserPresetScan.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

namespace velmora
{

/** The two A/B compare slots. */
struct ABCompare
{
    std::array<ParameterSnapshot, 2> slots {}; // 0 = A, 1 = B
    std::int32_t activeSlot = 0;               // always 0 or 1

    /** Both slots take the (sanitised) snapshot and A becomes active. */
    void setBoth (const ParameterSnapshot& snapshot);

    /** The active slot takes the (sanitised) snapshot. */
    void storeActive (const ParameterSnapshot& snapshot);
};

/** The processor's preset state: A/B slots, the preset as last loaded, its
    name and the user preset list, on top of the processor's parameters.

    Everything here runs on the message thread and takes no lock of its own. */
class PresetManager
{
public:
    explicit PresetManager (juce::AudioProcessorValueTreeState& parameterTree);

    /** The live parameter values, sanitised. */
    ParameterSnapshot captureParameters() const;

    /** Writes the (sanitised) snapshot into the parameters, one
        host-notifying change per parameter in value-list order. */
    void applySnapshot (const ParameterSnapshot& snapshot, bool withGestures);

    /** Sets one parameter to a plain value, snapped to its grid, and tells
        the host. Does nothing for an unknown ID. */
    void setParameter (const juce::String& parameterID, float plainValue, bool withGestures);

    // Preset operations (PresetOperations.cpp, PresetSaving.cpp and
    // UserPresetList.cpp). A preset index runs over the 21 factory presets
    // (0..20) and then the user list (21..); -1 is none.

    /** Rebuilds the user list from the preset folder: at most 500 readable
        files, sorted by name ignoring case. */
    void rescanUserPresets();

    /** The user list entry at `index`, clamped into the list. An empty list
        gives an empty entry. Valid until the next rescan. */
    const UserPresetEntry& getUserPreset (int index) const;

    /** 21 plus the number of user presets. */
    int getNumPresets() const;

    /** Name or category of a preset index; empty outside the index range. */
    juce::String getPresetName (int index) const;
    juce::String getPresetCategory (int index) const;

    /** The index whose name equals currentPresetName (user presets win over
        factory ones, later list entries over earlier ones), or -1. */
    int findCurrentPresetIndex() const;

    /** Applies a factory preset, or loads the user preset of that index. */
    bool selectPreset (int index);

    /** Applies the user preset at list position `listPosition`; rescans when
        its file can no longer be read. */
    bool loadUserPreset (int listPosition);

    /** Writes the live parameters as a user preset file (replacing one of the
        same file name) and makes it the current preset. */
    bool saveUserPreset (const juce::String& name, const juce::String& category);

    /** Keeps the live values in the active A/B slot and applies the other one. */
    void toggleAB();

    juce::AudioProcessorValueTreeState* parameters;
    ABCompare abCompare;
    ParameterSnapshot loadedSnapshot;
    juce::String currentPresetName;
    std::vector<UserPresetEntry> userPresets;

    /** True only while a host-state restore has read both slots and not yet
        migrated them. */
    bool abRestored = false;

private:
    /** Applies a preset's values with gestures and makes it the current
        preset: the loaded snapshot, the name and the active A/B slot. */
    void applyPreset (const ParameterSnapshot& values, const juce::String& name);
};

} // namespace velmora
