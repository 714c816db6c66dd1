#pragma once

#include "PresetXml.h"

#include <cstring>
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

/** Compares two values of one parameter for visitField: floats bit for bit
    (so -0 and NaN payloads count), choices and switches by value. */
struct SameBits
{
    bool operator() (float a, float b) const { return std::memcmp (&a, &b, sizeof (float)) == 0; }
    template <typename T>
    bool operator() (T a, T b) const { return a == b; }
};

} // namespace velmora::test
