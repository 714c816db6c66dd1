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

double plainValueOf (const SnapshotField& field, const ParameterSnapshot& snapshot)
{
    switch (field.kind)
    {
        case SnapshotField::Kind::real:   return snapshot.*(field.real);
        case SnapshotField::Kind::choice: return snapshot.*(field.choice);
        case SnapshotField::Kind::toggle: return snapshot.*(field.toggle) ? 1.0 : 0.0;
    }
    return 0.0;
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
    for (const auto& field : snapshotValueList())
        if (auto result = host::setPlainValue (plugin, field.id, plainValueOf (field, snapshot)); result.failed())
            return result;

    return juce::Result::ok();
}
} // namespace velmora::render
