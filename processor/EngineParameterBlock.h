#pragma once

#include "ParameterTable.h"

#include <array>
#include <atomic>

namespace velmora
{

/** Pointers to the parameters' atomic raw values, in host order. */
using RawParameterValues = PerParameter<std::atomic<float>*>;

/** The engine's parameter block from the raw values, as each row of the
    parameter table says: floats copied, switches as flags or as a sign,
    choices rounded (halves to even) and held to their choices. The two
    sidechain switches stay out. Made on the audio thread for every block:
    one atomic load per value, no lock, no allocation. */
GravityEngine::Parameters engineParametersFrom (const RawParameterValues& raw) noexcept;

} // namespace velmora
