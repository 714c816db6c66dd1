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
void addFloatAttribute (std::string& text, const char* key, float value)
{
    std::ostringstream stream;
    stream.imbue (std::locale::classic());
    stream.precision (9);
    stream << static_cast<double> (value);
    addAttributeLine (text, key, stream.str());
}

void addIntAttribute (std::string& text, const char* key, int value)
{
    addAttributeLine (text, key, std::to_string (value));
}
} // namespace

std::string presetToXml (const Preset& preset)
{
    const auto values = sanitiseSnapshot (preset.params);

    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VelmoraPreset version=\"";
    text += std::to_string (currentSnapshotVersion);
    text += "\" name=\"" + xmlEscape (cleanPresetLabel (preset.name, "Untitled"));
    text += "\" category=\"" + xmlEscape (cleanPresetLabel (preset.category, "User")) + '"';

    for (const auto& field : snapshotValueList())
    {
        switch (field.kind)
        {
            case SnapshotField::Kind::real:   addFloatAttribute (text, field.id, values.*field.real); break;
            case SnapshotField::Kind::choice: addIntAttribute (text, field.id, values.*field.choice); break;
            case SnapshotField::Kind::toggle: addIntAttribute (text, field.id, values.*field.toggle ? 1 : 0); break;
        }
    }

    text += " />\n";
    return text;
}

} // namespace velmora
