#include "UserPresetFile.h"

#include "PresetLabel.h"
#include "PresetXml.h"

namespace velmora
{
namespace
{
juce::File childNamed (const juce::File& folder, const juce::String& fileName)
{
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + fileName);
}
} // namespace

juce::File userPresetFileIn (const juce::File& folder, const std::string& presetName)
{
    if (folder == juce::File())
        return {};

    const auto stem = safePresetFileName (presetName);
    const auto fileName = juce::String::fromUTF8 (stem.data(), static_cast<int> (stem.size())) + kPresetFileExtension;
    const auto file = childNamed (folder, fileName);

    // The stem cannot hold a separator or start with a dot, so this holds;
    // checked all the same because a wrong answer would write elsewhere.
    return file.getParentDirectory() == folder ? file : juce::File();
}

juce::File presetScratchFileFor (const juce::File& target)
{
    // A random suffix keeps two instances saving the same name from sharing one scratch file.
    const auto suffix = juce::String::toHexString (juce::Random::getSystemRandom().nextInt());
    return childNamed (target.getParentDirectory(), "." + target.getFileName() + ".saving-" + suffix);
}

} // namespace velmora
