/*
 * Turns arbitrary UTF-8 bytes into preset labels and file stems. cleanPresetLabel drops control
 * bytes, trims spaces and cuts the result at a character boundary. safePresetFileName cleans
 * first, then replaces forbidden characters, strips dots and guards reserved device names.
 */
#include "PresetLabel.h"

#include <algorithm>
#include <cstring>

namespace velmora
{
namespace
{
bool isControlByte (unsigned char c) { return c < 0x20 || c == 0x7f; }
bool isUtf8Continuation (unsigned char c) { return (c & 0xc0) == 0x80; }

void trimTrailing (std::string& s, const char* bytes)
{
    const auto end = s.find_last_not_of (bytes);
    // A label of only spaces gives npos, so the whole string is erased.
    s.erase (end == std::string::npos ? 0 : end + 1);
}

void trimLeading (std::string& s, const char* bytes)
{
    // npos is clamped to the size, so a string of only these bytes is erased entirely.
    s.erase (0, std::min (s.find_first_not_of (bytes), s.size()));
}

bool isForbiddenInFileName (char c)
{
    // strchr matches the terminating NUL when asked for '\0', so NUL is excluded explicitly.
    return c != '\0' && std::strchr ("<>:\"/\\|?*", c) != nullptr;
}

char toUpperAscii (char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char> (c - 'a' + 'A') : c;
}

/** Windows refuses these stems whatever the extension ("con.txt" too). */
bool isReservedDeviceName (const std::string& name)
{
    // The stem ends at the first dot, so "con.txt" is checked as "CON".
    std::string stem = name.substr (0, name.find ('.'));
    for (auto& c : stem)
        c = toUpperAscii (c);

    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        return true;

    const bool numberedPort = stem.size() == 4
                              && (stem.compare (0, 3, "COM") == 0 || stem.compare (0, 3, "LPT") == 0);
    // "COM1" and "LPT9" count as reserved; "COM0" and "COM10" do not.
    return numberedPort && stem[3] >= '1' && stem[3] <= '9';
}
} // namespace

std::string cleanPresetLabel (const std::string& text, const char* fallback)
{
    std::string label;
    label.reserve (text.size());

    for (const char c : text)
        if (! isControlByte (static_cast<unsigned char> (c)))
            label.push_back (c);

    trimTrailing (label, " ");
    trimLeading (label, " ");

    if (label.size() > kMaxPresetLabelBytes)
    {
        // A character straddling the limit is dropped whole, never left half-encoded.
        auto keep = kMaxPresetLabelBytes;
        // label[keep] is the first byte past the cut. While it is a continuation byte, the cut
        // moves back, so the character's lead byte is dropped too.
        while (keep > 0 && isUtf8Continuation (static_cast<unsigned char> (label[keep])))
            --keep;

        label.resize (keep);
        // The cut can leave a space at the end, so trailing spaces are trimmed again.
        trimTrailing (label, " ");
    }

    return label.empty() ? std::string (fallback) : label;
}

std::string safePresetFileName (const std::string& name)
{
    auto stem = cleanPresetLabel (name, "Untitled");

    for (auto& c : stem)
        if (isForbiddenInFileName (c))
            c = '_';

    // For example, "..a. " becomes "a".
    trimTrailing (stem, ". ");
    trimLeading (stem, ".");

    // A name made only of dots ends up empty here.
    if (stem.empty())
        stem = "Untitled";

    return isReservedDeviceName (stem) ? "_" + stem : stem;
}

} // namespace velmora
