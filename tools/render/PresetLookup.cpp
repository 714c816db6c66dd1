/*
 * Looks up presets by exact name, the user folder before the factory list, and applies a found
 * snapshot to a hosted plug-in by setting each parameter in turn through the host's plain-value
 * setter. Names are compared as standard strings converted from the given juce string.
 */
#include "render/PresetLookup.h"

#include "FactoryPresets.h"
#include "PresetXml.h"
#include "UserPluginFolder.h"
#include "UserPresetScan.h"
#include "host/ParameterLookup.h"

namespace velmora::render
{
namespace
{
bool findUserPreset (const std::string& name, ParameterSnapshot& found)
{
    // The plug-in's own list; of two files holding the same name, the one
    // whose file name sorts first, so every run gives the same answer.
    juce::File chosen;

    for (const auto& entry : scanUserPresetFolder (getUserPresetFolder()))
        if (entry.name.toStdString() == name && (chosen == juce::File() || entry.file.getFileName() < chosen.getFileName()))
            chosen = entry.file;

    Preset preset;

    // A chosen file that fails to load makes the user lookup fail, so findPreset then falls back
    // to a factory preset of that name.
    if (chosen == juce::File() || ! loadPresetFile (chosen, preset))
        return false;

    found = preset.params;
    return true;
}

bool findFactoryPreset (const std::string& name, ParameterSnapshot& found)
{
    for (const auto& preset : factoryPresets)
    {
        // The first factory preset with a matching name is taken.
        if (name == preset.name)
        {
            found = preset.params;
            return true;
        }
    }
    return false;
}

} // namespace

juce::Result findPreset (const juce::String& name, ParameterSnapshot& found)
{
    const auto bytes = name.toStdString();

    // Short-circuit order sets the precedence: the factory list is searched only when no user
    // preset was found and loaded.
    if (findUserPreset (bytes, found) || findFactoryPreset (bytes, found))
        return juce::Result::ok();

    return juce::Result::fail ("no factory preset and no user preset in "
                               + getUserPresetFolder().getFullPathName().quoted()
                               + " is named " + name.quoted());
}

juce::Result applyPreset (juce::AudioProcessor& plugin, const ParameterSnapshot& snapshot)
{
    // valueList fixes the order; the first value the host refuses stops the loop and its failure
    // is returned, with earlier parameters already changed.
    for (const auto* p : valueList)
        if (auto result = host::setPlainValue (plugin, p->id, plainValueOf (*p, snapshot)); result.failed())
            return result;

    return juce::Result::ok();
}
} // namespace velmora::render
