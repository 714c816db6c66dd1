// Feeds arbitrary bytes to the preset reader. Whatever a preset file holds,
// reading it must not crash, and a preset that reads must be fully in range,
// carry clean labels and survive a write and read unchanged.

#include "PresetLabel.h"
#include "PresetXml.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
void require (bool condition)
{
    if (! condition)
        std::abort();
}

/** Floats compared bit for bit, choices and switches by value. */
struct SameValue
{
    bool operator() (float a, float b) const { return std::memcmp (&a, &b, sizeof (float)) == 0; }
    template <typename T>
    bool operator() (T a, T b) const { return a == b; }
};

bool sameFields (const velmora::ParameterSnapshot& a, const velmora::ParameterSnapshot& b)
{
    for (const auto& p : velmora::parameterTable)
        if (! velmora::visitField (p, SameValue {}, a, b))
            return false;
    return true;
}

bool isCleanLabel (const std::string& label, const char* fallback)
{
    return ! label.empty() && label.size() <= velmora::kMaxPresetLabelBytes && velmora::cleanPresetLabel (label, fallback) == label;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const std::string text (reinterpret_cast<const char*> (data), size);

    velmora::Preset preset;
    if (! velmora::parsePresetXml (text, preset))
        return 0;

    // Sanitising an in-range snapshot changes nothing, so this checks every field's range.
    require (sameFields (preset.params, velmora::sanitiseSnapshot (preset.params)));
    require (preset.version >= 0 && preset.version <= 1000);
    require (isCleanLabel (preset.name, "Untitled"));
    require (isCleanLabel (preset.category, "User"));

    velmora::Preset reread;
    require (velmora::parsePresetXml (velmora::presetToXml (preset), reread));
    require (reread.name == preset.name && reread.category == preset.category);
    require (reread.version == velmora::currentSnapshotVersion);
    require (sameFields (reread.params, preset.params));
    return 0;
}
