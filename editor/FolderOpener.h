#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{
/** Shows a folder in the desktop's file manager by starting `xdg-open` (the
    first one on PATH) with the folder's path as its only argument.

    No shell reads the path, so no character in it can change the command,
    and nothing else is tried when xdg-open is missing: unlike
    juce::File::revealToUser this never falls back to starting web browsers.
    The program runs detached from the host (a double fork whose middle
    process is reaped at once), so no zombie is left behind and nothing here
    waits for the file manager. Does nothing for an empty juce::File.
    Returns true when xdg-open was found and its launch went ahead. */
bool openFolderInFileManager (const juce::File& folder);
} // namespace velmora
