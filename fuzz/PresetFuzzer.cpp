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

bool sameFields (const velmora::ParameterSnapshot& a, const velmora::ParameterSnapshot& b)
{
    for (const auto& field : velmora::snapshotValueList())
    {
        using Kind = velmora::SnapshotField::Kind;
        const bool same = field.kind == Kind::real     ? std::memcmp (&(a.*field.real), &(b.*field.real), sizeof (float)) == 0
                          : field.kind == Kind::choice ? a.*field.choice == b.*field.choice
                                                       : a.*field.toggle == b.*field.toggle;
        if (! same)
            return false;
    }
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
