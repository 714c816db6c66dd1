#include "render/PresetLookup.h"

#include "FactoryPresets.h"
#include "PresetXml.h"
#include "UserPluginFolder.h"
#include "host/ParameterLookup.h"

namespace velmora::render
{
namespace
{
bool findUserPreset (const std::string& name, ParameterSnapshot& found)
{
    const auto folder = getUserPresetFolder();
    if (folder == juce::File() || ! folder.isDirectory())
        return false;

    // Sorted by file name so a folder holding the same name twice gives the
    // same answer on every run.
    auto files = folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + kPresetFileExtension);
    files.sort();

    for (const auto& file : files)
    {
        Preset preset;
        if (loadPresetFile (file, preset) && preset.name == name)
        {
            found = preset.params;
            return true;
        }
    }
    return false;
}

bool findFactoryPreset (const std::string& name, ParameterSnapshot& found)
{
    for (const auto& preset : factoryPresets)
    {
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

    if (findUserPreset (bytes, found) || findFactoryPreset (bytes, found))
        return juce::Result::ok();

    return juce::Result::fail ("no factory preset and no user preset in "
                               + getUserPresetFolder().getFullPathName().quoted()
                               + " is named " + name.quoted());
}

juce::Result applyPreset (juce::AudioProcessor& plugin, const ParameterSnapshot& snapshot)
{
    for (const auto* p : valueList)
        if (auto result = host::setPlainValue (plugin, p->id, plainValueOf (*p, snapshot)); result.failed())
            return result;

    return juce::Result::ok();
}
} // namespace velmora::render
