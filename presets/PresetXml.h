#pragma once

#include "Preset.h"

#include <juce_core/juce_core.h>

#include <array>
#include <string>

namespace velmora
{

/** Preset text limits: nothing shorter can hold the root tag, and nothing a
    preset needs comes close to the upper bound. */
constexpr std::size_t kMinPresetTextBytes = 14;
constexpr std::size_t kMaxPresetTextBytes = 16384;

/** The extension of preset files, dot included. */
constexpr const char* kPresetFileExtension = ".vpreset";

struct XmlEntity
{
    const char* entity;
    char replacement;
};

/** The five predefined XML entities, in the order the unescaper tries them. */
extern const std::array<XmlEntity, 5> xmlEntities;

/** Escapes the five XML-special characters; other bytes pass unchanged. */
std::string xmlEscape (const std::string& text);

/** Finds `key="value"` in a tag and stores the unescaped value.
    The output is untouched when the attribute is not found. */
bool findAttribute (const std::string& tag, const std::string& key, std::string& value);

/** Reads a decimal number in the classic locale, ignoring anything after it
    (readDecimalNumber's rules), narrowed to float: beyond the float range
    it becomes an infinity. The output is untouched when no number can be
    read. */
bool parseNumber (const std::string& text, float& value);

/** The complete text of a preset file for this preset (one fixed layout). */
std::string presetToXml (const Preset& preset);

/** Reads a preset text. On success every field of `preset` is replaced; on
    failure `preset` is left exactly as it was. Values are migrated from the
    file's version and clamped, so the result is always in range. */
bool parsePresetXml (const std::string& text, Preset& preset);

/** Reads a preset file (1 to 16384 bytes) with parsePresetXml's rules. */
bool loadPresetFile (const juce::File& file, Preset& preset);

} // namespace velmora
