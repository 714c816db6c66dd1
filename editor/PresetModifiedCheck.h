#pragma once

#include "processor/ParameterSnapshot.h"

namespace velmora
{
/** Whether the live parameters differ from the preset as loaded, as the
    preset bar's modified mark shows it. A float differs when it moved by more
    than 0.1 % of the loaded value (0.001 for loaded values below 1 in
    magnitude), so a knob's rounding never marks a preset as changed; a choice
    or a switch differs whenever it is not equal. */
bool differsFromLoaded (const ParameterSnapshot& live, const ParameterSnapshot& loaded);
} // namespace velmora
