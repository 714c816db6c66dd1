#pragma once

#include "ParameterTable.h"

#include <array>

namespace velmora
{

/** The plain values of all 28 parameters, starting at their defaults.
    Copied by value wherever a whole parameter set is stored or compared
    (A/B slots, presets, host state). Code that walks the fields goes
    through parameterTable and visitField. */
struct ParameterSnapshot : ParameterValues
{
    constexpr ParameterSnapshot() noexcept : ParameterValues (defaultParameterValues()) {}
};

/** The current format version of the host state and the preset files. */
constexpr int currentSnapshotVersion = 2;

/** Parameters that came into the plug-in together with the detection modes.
    A stored set without "detectMode" was written before them, when every
    instance detected hits on a manual frequency. */
inline constexpr std::array<param::Index, 3> detectionParameters { param::detectMode, param::freqSource, param::horizonSource };

ParameterSnapshot defaultSnapshot();

/** Clamps every field into its parameter's range. NaN becomes the range
    start; values are not snapped to the parameter's interval. */
ParameterSnapshot sanitiseSnapshot (ParameterSnapshot snapshot);

/** Upgrades a snapshot stored by format `version` (0 or 1; anything lower
    counts as 0) to the current format and sanitises it. Fields an older
    format did not have take the settings that reproduce its sound. */
ParameterSnapshot migrateSnapshot (ParameterSnapshot snapshot, int version);

/** Sets a field to the value that reproduces formats older than it. */
void setToLegacyValue (ParameterSnapshot& snapshot, param::Index index);

} // namespace velmora
