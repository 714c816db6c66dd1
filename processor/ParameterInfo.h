#pragma once

#include "ParameterValues.h"

#include "engine/GravityEngine.h"

#include <array>
#include <cstdint>

namespace velmora
{

constexpr int numParameters = 28;

namespace param
{
/** A parameter's place in the host order, and its row in parameterTable.
    Facts that live elsewhere (the editor's captions, combo-box item texts
    and tooltips) are kept in arrays indexed the same way. */
enum Index : int
{
    mass, pull, orbit, horizon, mix, scEnable, elasticity, polarity,
    gravityWidth, horizonMode, horizonSlope, detectMode, freqSource,
    triggerFreq, triggerWidth, followThresh, followRange, followRise,
    followRelease, horizonSource, trackThresh, trackSpeed, trackHold,
    scFallback, alignMode, alignPhase, alignGuard, alignAttack
};
} // namespace param

/** Something per parameter, indexed by param::Index: how facts that are not
    the parameters' own (the editor's captions, combo-box texts, tooltips)
    sit beside the parameter table. */
template <typename T>
using PerParameter = std::array<T, numParameters>;

/** Float, choice or switch: decides the parameter's class, how its plain
    value is stored and how it is written to states and preset files. */
enum class ParameterKind : std::uint8_t { real, choice, toggle };

/** How a float parameter's value reads as text, and how text typed by a user
    reads back (the rules themselves live with the processor). */
enum class ValueText : std::uint8_t
{
    none, // choices and switches show the framework's texts
    percent, pull, milliseconds, horizonFrequency, triggerFrequency,
    twoDecimals, q, decibels, octavesPerSecond, degrees
};

/** Units of a parameter's text per plain unit: Pull's 0..1 reads as 0 to
    15 ms and a percentage's 0..1 as 0 to 100 %. A bare number typed by a
    user, or handed over by a tool, means the unit shown. */
constexpr double shownUnitsPerPlainUnit (ValueText text) noexcept
{
    switch (text)
    {
        case ValueText::percent: return 100.0;
        case ValueText::pull:    return 15.0;
        default:                 return 1.0;
    }
}

struct ParameterRange
{
    float start, end, interval;
    float skew;          // 1 is linear
    bool skewedToCentre; // then the skew is derived so that `centre` sits at mid travel
    float centre;
};

/** How the engine's parameter block takes the parameter's raw value. */
enum class EngineRule : std::uint8_t
{
    none,   // stays with the processor (the sidechain switches)
    copied, // the float as it is
    sign,   // a switch as +1 (on) or -1 (off)
    flag,   // a switch as 1 or 0
    index   // a choice rounded to the nearest index and held to the choices
};

struct EngineField
{
    EngineRule rule;
    float GravityEngine::Parameters::* real;
    std::int32_t GravityEngine::Parameters::* whole;
};

constexpr int maxChoices = 4;

/** The unit label of Align Phase and the unit of its text, in UTF-8. */
constexpr const char* degreeSign = "\xc2\xb0";

/** Everything that says what one parameter is. */
struct ParameterInfo
{
    param::Index index; // its host order, and its row in the table
    const char* id;   // host identity, state and preset key: never rename
    const char* name; // the name hosts show
    ParameterKind kind;
    ParameterRange range;                         // floats; 0 to the last index for choices, 0 to 1 for switches
    std::array<const char*, maxChoices> choices;  // choices: the names hosts show
    std::int32_t numChoices;
    float defaultValue;                           // plain: a choice's index, a switch's 1 or 0
    ValueText text;                               // floats
    const char* unitLabel;                        // UTF-8; empty for none
    float ParameterValues::* realField;           // the field matching `kind`
    std::int32_t ParameterValues::* choiceField;
    bool ParameterValues::* toggleField;
    EngineField engine;
    int listPosition;  // place in the value list of preset files, A/B nodes and applied snapshots
    int sinceVersion;  // the stored format version that first carried it
    float legacyValue; // plain value that reproduces the sound of formats without it
};

/** A switch read from a plain or raw value: on above 0.5, so 0.5 itself and
    NaN are off. */
constexpr bool switchIsOn (float plain) noexcept { return plain > 0.5f; }

/** A field set from a plain value as the table gives them: a float as it
    is, a choice from its index, a switch by switchIsOn. */
constexpr void setFromPlainValue (float& field, float plain) noexcept { field = plain; }
constexpr void setFromPlainValue (std::int32_t& field, float plain) noexcept { field = static_cast<std::int32_t> (plain); }
constexpr void setFromPlainValue (bool& field, float plain) noexcept { field = switchIsOn (plain); }

/** A field's plain value: a float as it is, a choice's index, a switch's 1 or 0. */
constexpr float plainValueOf (float field) noexcept { return field; }
constexpr float plainValueOf (std::int32_t field) noexcept { return static_cast<float> (field); }
constexpr float plainValueOf (bool field) noexcept { return field ? 1.0f : 0.0f; }

} // namespace velmora
