/*
 * Writes a preset as one XML element: the declaration, the current version, the escaped and
 * cleaned name and category, then one attribute line per valueList entry taken from sanitised
 * values.
 */
#include "PresetLabel.h"
#include "PresetXml.h"

#include <locale>
#include <sstream>

namespace velmora
{
namespace
{
void addAttributeLine (std::string& text, const char* key, const std::string& value)
{
    text += "\n    ";
    text += key;
    text += "=\"";
    text += value;
    text += '"';
}

/** Nine significant digits bring every float back bit for bit, and the
    classic locale keeps the decimal point whatever the user's locale says. */
std::string attributeText (float value)
{
    std::ostringstream stream;
    stream.imbue (std::locale::classic());
    stream.precision (9);
    stream << static_cast<double> (value);
    return stream.str();
}

std::string attributeText (std::int32_t index)
{
    return std::to_string (index);
}

std::string attributeText (bool on)
{
    return on ? "1" : "0";
}
} // namespace

std::string presetToXml (const Preset& preset)
{
    // Values are sanitised first, so an out-of-range snapshot is written already clamped.
    const auto values = sanitiseSnapshot (preset.params);

    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VelmoraPreset version=\"";
    text += std::to_string (currentSnapshotVersion);
    text += "\" name=\"" + xmlEscape (cleanPresetLabel (preset.name, "Untitled"));
    text += "\" category=\"" + xmlEscape (cleanPresetLabel (preset.category, "User")) + '"';

    for (const auto* p : valueList)
        addAttributeLine (text, p->id, visitField (*p, [] (const auto& field) { return attributeText (field); }, values));

    // Closes the root tag as a self-closing element.
    text += " />\n";
    return text;
}

} // namespace velmora
