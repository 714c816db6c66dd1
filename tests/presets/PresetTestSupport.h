#pragma once

#include "PresetXml.h"

#include <string>

namespace velmora::test
{

/** A writer-made preset text with this name and category (other values default). */
inline std::string presetText (const std::string& name, const std::string& category = "User")
{
    Preset preset;
    preset.name = name;
    preset.category = category;
    return presetToXml (preset);
}

} // namespace velmora::test
