#include "UserPluginFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace velmora
{
namespace
{
bool isAbsolute (const char* path)
{
    return path != nullptr && path[0] == '/';
}

const char* passwordEntryHome()
{
    const auto* entry = getpwuid (getuid());
    return entry != nullptr ? entry->pw_dir : nullptr;
}
} // namespace

juce::File userPluginFolderFor (const char* xdgConfigHome, const char* home, const char* passwordEntryHome)
{
    juce::File config;

    if (isAbsolute (xdgConfigHome))
        config = juce::File (juce::String::fromUTF8 (xdgConfigHome));
    else if (isAbsolute (home))
        config = juce::File (juce::String::fromUTF8 (home)).getChildFile (".config");
    else if (isAbsolute (passwordEntryHome))
        config = juce::File (juce::String::fromUTF8 (passwordEntryHome)).getChildFile (".config");
    else
        return {};

    return config.getChildFile ("Marrowfen").getChildFile ("VELMORA");
}

// juce's userApplicationDataDirectory ignores $XDG_CONFIG_HOME, hence our own lookup.
// $HOME comes first as for every desktop program; the password entry covers
// hosts started with a stripped environment.
juce::File getUserPluginFolder()
{
    const char* xdg = std::getenv ("XDG_CONFIG_HOME");
    const char* home = std::getenv ("HOME");
    return userPluginFolderFor (xdg, home, isAbsolute (xdg) || isAbsolute (home) ? nullptr : passwordEntryHome());
}

juce::File getUserPresetFolder()
{
    const auto pluginFolder = getUserPluginFolder();
    if (pluginFolder == juce::File())
        return {};

    return pluginFolder.getChildFile ("Presets");
}

} // namespace velmora
