#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{
/** The width the user last gave the plug-in window, kept for every instance
    of this user: "ui_width.txt" beside the "Presets" folder in the user's
    plug-in folder, holding the width as bare decimal digits. A new editor
    whose instance has no width of its own opens at it; every editor writes
    it when it closes.

    Empty when there is no user plug-in folder (no home): then nothing is
    read and nothing is written. */
juce::File getUiWidthFile();

/** The width a width file asks for: its leading whole number, or 0 when
    there is none to use (no such regular file, 64 bytes or more, no leading
    digits). Larger numbers saturate rather than wrap, so the caller's clamp
    holds them to the widest window. Only a regular file is opened, without
    blocking: a FIFO or a device under that name gives 0 at once. */
int readUiWidthFile (const juce::File& file);

/** Replaces the file with the width's decimal digits, creating its folder
    first. Failures are silent: the next editor finds the old file or none.
    An empty file path writes nothing. */
void writeUiWidthFile (const juce::File& file, int width);

/** Files this size or larger are not width files and are never read. */
constexpr int uiWidthFileSizeLimit = 64;
} // namespace velmora
