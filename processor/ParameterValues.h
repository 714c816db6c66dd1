#pragma once

#include <cstdint>

namespace velmora
{

/** One field per parameter, holding its plain value: floats in the
    parameter's unit, choice indices, switches. The fields carry no defaults
    of their own: the parameter table says what each one means and where it
    starts, and ParameterSnapshot fills them from it.

    The field order is historical and is neither the host order nor the
    value-list order; nothing stored depends on it. */
struct ParameterValues
{
    float mass {};
    float pull {};
    float orbit {};
    float horizon {};
    float mix {};
    bool scEnable {};
    bool polarity {};
    float elasticity {};
    float gravityWidth {};
    std::int32_t horizonMode {};
    std::int32_t horizonSlope {};
    std::int32_t detectMode {};
    std::int32_t freqSource {};
    std::int32_t horizonSource {};
    float triggerFreq {};
    float triggerWidth {};
    float followThresh {};
    float followRange {};
    float followRelease {};
    float trackThresh {};
    float trackSpeed {};
    float trackHold {};
    bool followRise {};
    bool scFallback {};
    std::int32_t alignMode {};
    float alignPhase {};
    bool alignGuard {};
    std::int32_t alignAttack {};
};

} // namespace velmora
