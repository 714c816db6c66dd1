#include "PresetManager.h"

#include "PresetLabel.h"
#include "PresetXml.h"
#include "UserPluginFolder.h"
#include "UserPresetFile.h"
#include "Utf8Text.h"

namespace velmora
{
namespace
{
/** Writes the whole text beside the target first and then swaps it in, so an
    existing preset survives any failure. The scratch file goes either way. */
bool writeThroughScratchFile (const juce::File& target, const std::string& text)
{
    juce::TemporaryFile scratch (target, presetScratchFileFor (target));
    return scratch.getFile().replaceWithData (text.data(), text.size())
           && scratch.overwriteTargetFileWithTemporary();
}
} // namespace

bool PresetManager::saveUserPreset (const juce::String& name, const juce::String& category)
{
    Preset preset;
    preset.name = cleanPresetLabel (toUtf8 (name), "Untitled");
    preset.category = cleanPresetLabel (toUtf8 (category), "User");
    preset.params = captureParameters();

    const auto folder = getUserPresetFolder();
    if (folder == juce::File() || folder.createDirectory().failed())
        return false;

    const auto target = userPresetFileIn (folder, preset.name);
    if (target == juce::File() || ! writeThroughScratchFile (target, presetToXml (preset)))
        return false;

    currentPresetName = fromUtf8 (preset.name);
    loadedSnapshot = preset.params;
    abCompare.storeActive (preset.params);
    rescanUserPresets();
    return true;
}

} // namespace velmora
