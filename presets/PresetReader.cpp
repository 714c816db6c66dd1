#include "NumberText.h"
#include "PresetLabel.h"
#include "PresetXml.h"

#include <cmath>

namespace velmora
{
namespace
{
const std::string rootTagStart = "<VelmoraPreset";

bool isRootNameEnd (char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '/' || c == '>';
}

/** The root element's opening tag without its closing '>', or nothing when
    the text has no usable one. Only the first "<VelmoraPreset" is considered. */
bool findRootTag (const std::string& text, std::string& tag)
{
    const auto start = text.find (rootTagStart);
    if (start == std::string::npos)
        return false;

    const auto afterName = start + rootTagStart.size();
    if (afterName >= text.size() || ! isRootNameEnd (text[afterName]))
        return false;

    const auto end = text.find ('>', start);
    if (end == std::string::npos)
        return false;

    tag = text.substr (start, end - start);
    return true;
}

bool readNumberAttribute (const std::string& tag, const char* key, float& number)
{
    std::string value;
    return findAttribute (tag, key, value) && parseNumber (value, number);
}

/** Written comparisons keep a NaN (which parseNumber never yields) on the lower bound. */
float limitTo (float value, float low, float high)
{
    return value > high ? high : (value >= low ? value : low);
}

void readAttribute (const std::string& tag, const char* key, float& field)
{
    float number = 0.0f;
    if (readNumberAttribute (tag, key, number))
        field = number;
}

/** -1 survives here so that the clamp, not the reader, decides what a
    negative index means. Halves round away from zero. */
void readAttribute (const std::string& tag, const char* key, std::int32_t& field)
{
    float number = 0.0f;
    if (readNumberAttribute (tag, key, number))
        field = static_cast<std::int32_t> (std::lround (limitTo (number, -1.0f, 1000.0f)));
}

void readAttribute (const std::string& tag, const char* key, bool& field)
{
    float number = 0.0f;
    if (readNumberAttribute (tag, key, number))
        field = switchIsOn (number);
}

/** A file without a readable version is taken for the oldest format. */
std::int32_t readVersion (const std::string& tag)
{
    float number = 0.0f;
    if (! readNumberAttribute (tag, "version", number))
        return 0;

    return static_cast<std::int32_t> (limitTo (number, 0.0f, 1000.0f));
}
} // namespace

bool parseNumber (const std::string& text, float& value)
{
    double number = 0.0;
    if (! readDecimalNumber (text, number))
        return false;

    value = toFloatSaturating (number);
    return true;
}

bool parsePresetXml (const std::string& text, Preset& preset)
{
    if (text.size() > kMaxPresetTextBytes || text.size() < kMinPresetTextBytes)
        return false;

    std::string tag;
    if (! findRootTag (text, tag))
        return false;

    Preset read;
    read.version = readVersion (tag);

    std::string label;
    if (findAttribute (tag, "name", label))
        read.name = cleanPresetLabel (label, "Untitled");
    if (findAttribute (tag, "category", label))
        read.category = cleanPresetLabel (label, "User");

    for (const auto* p : valueList)
        visitField (*p, [&tag, p] (auto& field) { readAttribute (tag, p->id, field); }, read.params);

    read.params = migrateSnapshot (read.params, read.version);
    preset = read;
    return true;
}

bool loadPresetFile (const juce::File& file, Preset& preset)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return false;

    const auto size = file.getSize();
    if (size < 1 || size > static_cast<juce::int64> (kMaxPresetTextBytes))
        return false;

    return parsePresetXml (file.loadFileAsString().toStdString(), preset);
}

} // namespace velmora
