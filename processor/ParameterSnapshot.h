#pragma once

#include <array>
#include <cstdint>

namespace velmora
{

/** The plain values of all 28 parameters: floats in the parameter's unit,
    choice indices, switches. Copied by value wherever a whole parameter set
    is stored or compared (A/B slots, presets, host state).

    The field order is historical and is neither the host order nor the
    value-list order; code that walks the fields uses snapshotValueList(). */
struct ParameterSnapshot
{
    float mass = 0.55f;
    float pull = 0.5f;
    float orbit = 280.0f;
    float horizon = 1800.0f;
    float mix = 1.0f;
    bool scEnable = false;
    bool polarity = false;
    float elasticity = 0.3f;
    float gravityWidth = 0.0f;
    std::int32_t horizonMode = 0;
    std::int32_t horizonSlope = 0;
    std::int32_t detectMode = 1;
    std::int32_t freqSource = 1;
    std::int32_t horizonSource = 1;
    float triggerFreq = 55.0f;
    float triggerWidth = 1.0f;
    float followThresh = -50.0f;
    float followRange = 40.0f;
    float followRelease = 40.0f;
    float trackThresh = -60.0f;
    float trackSpeed = 16.0f;
    float trackHold = 50.0f;
    bool followRise = true;
    bool scFallback = false;
    std::int32_t alignMode = 0;
    float alignPhase = 90.0f;
    bool alignGuard = true;
    std::int32_t alignAttack = 1;
};

/** How one snapshot field is stored and clamped. Exactly one of the three
    member pointers is set, matching `kind`. */
struct SnapshotField
{
    enum class Kind { real, choice, toggle };

    const char* id;
    Kind kind;
    float ParameterSnapshot::* real;
    std::int32_t ParameterSnapshot::* choice;
    bool ParameterSnapshot::* toggle;
    float minimum;       // real: clamp range start
    float maximum;       // real: clamp range end
    std::int32_t count;  // choice: number of choices
};

/** The 28 fields in the fixed order in which preset files, the A/B nodes of
    the host state and PresetManager::applySnapshot list them. */
const std::array<SnapshotField, 28>& snapshotValueList();

/** The current format version of the host state and the preset files. */
constexpr int currentSnapshotVersion = 2;

ParameterSnapshot defaultSnapshot();

/** Clamps every field into its parameter's range. NaN becomes the range
    start; values are not snapped to the parameter's interval. */
ParameterSnapshot sanitiseSnapshot (ParameterSnapshot snapshot);

/** Upgrades a snapshot stored by format `version` (0 or 1; anything lower
    counts as 0) to the current format and sanitises it. Fields an older
    format did not have take the settings that reproduce its sound. */
ParameterSnapshot migrateSnapshot (ParameterSnapshot snapshot, int version);

} // namespace velmora
