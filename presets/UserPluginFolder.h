#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** The folder where this plug-in keeps the user's own files:
    $XDG_CONFIG_HOME (when absolute) or ~/.config, then "Marrowfen/VELMORA".

    Returns an empty juce::File when no home folder can be found, so callers
    can refuse to write rather than fall back to the file-system root. */
juce::File getUserPluginFolder();

/** The plug-in folder for the given environment (any argument may be null):
    the config folder is `xdgConfigHome` when absolute, else ".config" in
    `home` or, failing that, in `passwordEntryHome` (each only when absolute). */
juce::File userPluginFolderFor (const char* xdgConfigHome, const char* home, const char* passwordEntryHome);

/** The "Presets" folder inside the user's plug-in folder (empty when there is
    no plug-in folder). The folder need not exist. */
juce::File getUserPresetFolder();

} // namespace velmora
