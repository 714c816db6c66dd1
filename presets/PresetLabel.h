#pragma once

#include <string>

namespace velmora
{

/** Longest preset name or category, in UTF-8 bytes. */
constexpr std::size_t kMaxPresetLabelBytes = 48;

/** Turns any text (UTF-8 bytes) into a short, printable, trimmed label.

    Control bytes are dropped, surrounding spaces trimmed and the result cut to
    48 bytes without splitting a multi-byte character. When nothing is left the
    fallback is returned as it is. Cleaning a cleaned label changes nothing.
*/
std::string cleanPresetLabel (const std::string& text, const char* fallback);

/** The stem (no extension) of the file that stores a preset of this name.

    The name is cleaned first; characters that file names cannot hold become
    "_", surrounding dots go, and Windows device names get a "_" prefix so a
    preset folder copied between systems stays usable.
*/
std::string safePresetFileName (const std::string& name);

} // namespace velmora
