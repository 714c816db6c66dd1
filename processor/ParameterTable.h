#pragma once

// The parameter table: the one place that says what each of the 28
// parameters is. The parameter layout and its value texts, the snapshot's
// defaults, clamping and migration, the host state's A/B nodes, the preset
// files' attributes, the engine block built for every audio block and the
// tools' parameter lookups are all derived from it.
//
// Texts that belong to the editor (captions, combo-box item texts, tooltips)
// are not parameter facts; the editor keeps them in arrays of its own,
// indexed by param::Index like this table and checked to have
// numParameters entries.

#include "ParameterInfo.h"

#include "engine/Modes.h"

#include <array>
#include <string_view>

namespace velmora
{

namespace parameterRows
{
using V = ParameterValues;
using E = GravityEngine::Parameters;

constexpr ParameterRange linear (float start, float end, float interval) { return { start, end, interval, 1.0f, false, 0.0f }; }
constexpr ParameterRange skewed (float start, float end, float interval, float skew) { return { start, end, interval, skew, false, 0.0f }; }
constexpr ParameterRange centred (float start, float end, float interval, float centre) { return { start, end, interval, 1.0f, true, centre }; }

constexpr EngineField copiedTo (float E::* field) { return { EngineRule::copied, field, nullptr }; }
constexpr EngineField signIn (float E::* field) { return { EngineRule::sign, field, nullptr }; }
constexpr EngineField flagIn (std::int32_t E::* field) { return { EngineRule::flag, nullptr, field }; }
constexpr EngineField indexIn (std::int32_t E::* field) { return { EngineRule::index, nullptr, field }; }
constexpr EngineField notInEngine() { return { EngineRule::none, nullptr, nullptr }; }

constexpr ParameterInfo floatParameter (param::Index index, const char* id, const char* name, ParameterRange range,
                                        float defaultValue, ValueText text, float V::* field, EngineField engine,
                                        int listPosition, int sinceVersion, const char* unitLabel = "")
{
    return { index, id, name, ParameterKind::real, range, {}, 0, defaultValue, text, unitLabel,
             field, nullptr, nullptr, engine, listPosition, sinceVersion, defaultValue };
}

constexpr ParameterInfo switchParameter (param::Index index, const char* id, const char* name, bool defaultValue,
                                         bool V::* field, EngineField engine, int listPosition, int sinceVersion)
{
    const float plain = defaultValue ? 1.0f : 0.0f;
    return { index, id, name, ParameterKind::toggle, linear (0.0f, 1.0f, 1.0f), {}, 0, plain, ValueText::none, "",
             nullptr, nullptr, field, engine, listPosition, sinceVersion, plain };
}

/** `Mode` is the choice's enumeration (engine/Modes.h): it fixes how many
    names the row must give. */
template <typename Mode>
constexpr ParameterInfo choiceParameter (param::Index index, const char* id, const char* name,
                                         const std::array<const char*, Mode::count>& names,
                                         typename Mode::Value defaultChoice, std::int32_t V::* field,
                                         EngineField engine, int listPosition, int sinceVersion,
                                         typename Mode::Value legacyChoice)
{
    ParameterInfo info { index, id, name, ParameterKind::choice, linear (0.0f, float (Mode::count - 1), 1.0f), {},
                         Mode::count, float (defaultChoice), ValueText::none, "", nullptr, field, nullptr, engine,
                         listPosition, sinceVersion, float (legacyChoice) };
    for (std::size_t i = 0; i < names.size(); ++i)
        info.choices[i] = names[i];
    return info;
}

template <typename Mode>
constexpr ParameterInfo choiceParameter (param::Index index, const char* id, const char* name,
                                         const std::array<const char*, Mode::count>& names,
                                         typename Mode::Value defaultChoice, std::int32_t V::* field,
                                         EngineField engine, int listPosition, int sinceVersion)
{
    return choiceParameter<Mode> (index, id, name, names, defaultChoice, field, engine, listPosition, sinceVersion, defaultChoice);
}

// The parameters in host order. "list" is the place in the value list of
// preset files and A/B nodes; "since" the stored format version that first
// carried the parameter (older formats get its default, or the legacy
// setting given last, which reproduces their sound).
constexpr PerParameter<ParameterInfo> makeParameterTable()
{
    using namespace param;
    using T = ValueText;

    // clang-format off
    return { {
        // floatParameter  (index, ID, name, range, default, value text, snapshot field, engine field, list, since[, unit label])
        // switchParameter (index, ID, name, default, snapshot field, engine field, list, since)
        // choiceParameter (index, ID, name, choices, default, snapshot field, engine field, list, since[, legacy choice])
        floatParameter                 (mass,           "mass",           "Mass",                linear (0.0f, 1.0f, 0.001f),               0.55f,    T::percent,           &V::mass,           copiedTo (&E::mass),           0,   0),
        floatParameter                 (pull,           "pull",           "Pull",                linear (0.0f, 1.0f, 0.001f),               0.5f,     T::pull,              &V::pull,           copiedTo (&E::pull),           1,   0),
        floatParameter                 (orbit,          "orbit",          "Orbit",               skewed (40.0f, 1200.0f, 1.0f, 0.45f),      280.0f,   T::milliseconds,      &V::orbit,          copiedTo (&E::orbit),          2,   0),
        floatParameter                 (horizon,        "horizon",        "Event Horizon",       centred (60.0f, 20000.0f, 1.0f, 1500.0f),  1800.0f,  T::horizonFrequency,  &V::horizon,        copiedTo (&E::horizon),        3,   0),
        floatParameter                 (mix,            "mix",            "Mix",                 linear (0.0f, 1.0f, 0.001f),               1.0f,     T::percent,           &V::mix,            copiedTo (&E::mix),            4,   0),
        switchParameter                (scEnable,       "scEnable",       "External Sidechain",  false,  &V::scEnable,    notInEngine(),            5,   0),
        floatParameter                 (elasticity,     "elasticity",     "Elasticity",          linear (0.12f, 0.9f, 0.001f),              0.3f,     T::twoDecimals,       &V::elasticity,     copiedTo (&E::elasticity),     6,   1),
        switchParameter                (polarity,       "polarity",       "Polarity Outfall",    false,  &V::polarity,    signIn (&E::polarity),    7,   1),
        floatParameter                 (gravityWidth,   "gravityWidth",   "Gravity Width",       linear (0.0f, 1.0f, 0.001f),               0.0f,     T::percent,           &V::gravityWidth,   copiedTo (&E::gravityWidth),   8,   1),
        choiceParameter<HorizonMode>   (horizonMode,    "horizonMode",    "Horizon Mode",        { "Low", "High", "Band" },                                     HorizonMode::low,         &V::horizonMode,    indexIn (&E::horizonMode),    9,   1),
        choiceParameter<HorizonSlope>  (horizonSlope,   "horizonSlope",   "Horizon Slope",       { "12 dB", "24 dB" },                                          HorizonSlope::slope12dB,  &V::horizonSlope,   indexIn (&E::horizonSlope),   10,  1),
        choiceParameter<DetectMode>    (detectMode,     "detectMode",     "Detect Mode",         { "Hit", "Follow" },                                           DetectMode::follow,       &V::detectMode,     indexIn (&E::detectMode),     11,  2,  DetectMode::hit),
        choiceParameter<FreqSource>    (freqSource,     "freqSource",     "Freq Source",         { "Manual", "Auto-Track" },                                    FreqSource::autoTrack,    &V::freqSource,     indexIn (&E::freqSource),     12,  2,  FreqSource::manual),
        floatParameter                 (triggerFreq,    "triggerFreq",    "Trigger Freq",        centred (20.0f, 20000.0f, 1.0f, 800.0f),   55.0f,    T::triggerFrequency,  &V::triggerFreq,    copiedTo (&E::triggerFreq),    14,  2),
        floatParameter                 (triggerWidth,   "triggerWidth",   "Trigger Width",       linear (0.5f, 4.0f, 0.01f),                1.0f,     T::q,                 &V::triggerWidth,   copiedTo (&E::triggerWidth),   15,  2),
        floatParameter                 (followThresh,   "followThresh",   "Follow Threshold",    linear (-70.0f, -10.0f, 0.5f),             -50.0f,   T::decibels,          &V::followThresh,   copiedTo (&E::followThresh),   16,  2),
        floatParameter                 (followRange,    "followRange",    "Follow Range",        linear (10.0f, 60.0f, 0.5f),               40.0f,    T::decibels,          &V::followRange,    copiedTo (&E::followRange),    17,  2),
        switchParameter                (followRise,     "followRise",     "Rise Only",           true,   &V::followRise,  flagIn (&E::followRise),  19,  2),
        floatParameter                 (followRelease,  "followRelease",  "Follow Release",      skewed (10.0f, 200.0f, 1.0f, 0.6f),        40.0f,    T::milliseconds,      &V::followRelease,  copiedTo (&E::followRelease),  18,  2),
        choiceParameter<HorizonSource> (horizonSource,  "horizonSource",  "Horizon Source",      { "Manual", "Follow Freq" },                                   HorizonSource::follow,    &V::horizonSource,  indexIn (&E::horizonSource),  13,  2,  HorizonSource::manual),
        floatParameter                 (trackThresh,    "trackThresh",    "Track Threshold",     linear (-80.0f, -30.0f, 0.5f),             -60.0f,   T::decibels,          &V::trackThresh,    copiedTo (&E::trackThresh),    20,  2),
        floatParameter                 (trackSpeed,     "trackSpeed",     "Track Speed",         skewed (0.5f, 40.0f, 0.1f, 0.5f),          16.0f,    T::octavesPerSecond,  &V::trackSpeed,     copiedTo (&E::trackSpeed),     21,  2),
        floatParameter                 (trackHold,      "trackHold",      "Track Hold",          linear (0.0f, 500.0f, 1.0f),               50.0f,    T::milliseconds,      &V::trackHold,      copiedTo (&E::trackHold),      22,  2),
        switchParameter                (scFallback,     "scFallback",     "SC Fallback",         false,  &V::scFallback,  notInEngine(),            23,  2),
        choiceParameter<AlignMode>     (alignMode,      "alignMode",      "Phase Align",         { "Off", "Quadrature", "Constructive", "Custom (advanced)" },  AlignMode::off,           &V::alignMode,      indexIn (&E::alignMode),      24,  2),
        floatParameter                 (alignPhase,     "alignPhase",     "Align Phase",         linear (-180.0f, 180.0f, 1.0f),            90.0f,    T::degrees,           &V::alignPhase,     copiedTo (&E::alignPhase),     25,  2,  degreeSign),
        switchParameter                (alignGuard,     "alignGuard",     "Cancel Guard",        true,   &V::alignGuard,  flagIn (&E::alignGuard),  26,  2),
        choiceParameter<AlignAttack>   (alignAttack,    "alignAttack",    "Align Attack",        { "Smooth", "Balanced", "Punchy" },                            AlignAttack::balanced,    &V::alignAttack,    indexIn (&E::alignAttack),    27,  2),
    } };
    // clang-format on
}
} // namespace parameterRows

inline constexpr PerParameter<ParameterInfo> parameterTable = parameterRows::makeParameterTable();

namespace parameterRows
{
constexpr bool engineRuleSuits (const ParameterInfo& p)
{
    switch (p.engine.rule)
    {
        case EngineRule::copied: return p.kind == ParameterKind::real && p.engine.real != nullptr;
        case EngineRule::sign:   return p.kind == ParameterKind::toggle && p.engine.real != nullptr;
        case EngineRule::flag:   return p.kind == ParameterKind::toggle && p.engine.whole != nullptr;
        case EngineRule::index:  return p.kind == ParameterKind::choice && p.engine.whole != nullptr;
        case EngineRule::none:   break;
    }
    return p.kind == ParameterKind::toggle;
}

constexpr bool fieldSuits (const ParameterInfo& p)
{
    switch (p.kind)
    {
        case ParameterKind::real:   return p.realField != nullptr && p.text != ValueText::none;
        case ParameterKind::choice: return p.choiceField != nullptr;
        case ParameterKind::toggle: return p.toggleField != nullptr;
    }
    return false;
}

constexpr bool inRange (const ParameterInfo& p, float value)
{
    return value >= p.range.start && value <= p.range.end;
}

/** Rows in host order, each list place taken once, IDs unique, fields and
    engine rules that fit the kind, defaults inside the range, every choice
    named. */
constexpr bool rowsAreConsistent()
{
    std::array<bool, numParameters> listed {};
    for (std::size_t i = 0; i < parameterTable.size(); ++i)
    {
        const auto& p = parameterTable[i];
        const auto place = static_cast<std::size_t> (p.listPosition);
        if (p.index != static_cast<int> (i) || place >= listed.size() || listed[place])
            return false;
        listed[place] = true;

        if (! fieldSuits (p) || ! engineRuleSuits (p) || ! inRange (p, p.defaultValue) || ! inRange (p, p.legacyValue))
            return false;

        for (int choice = 0; choice < p.numChoices; ++choice)
            if (p.choices[static_cast<std::size_t> (choice)] == nullptr)
                return false;

        for (std::size_t j = 0; j < i; ++j)
            if (std::string_view (p.id) == parameterTable[j].id)
                return false;
    }
    return true;
}
} // namespace parameterRows

static_assert (parameterRows::rowsAreConsistent(), "every parameter row must be complete and consistent");

/** Calls `visit` with the field of each of `values` that holds parameter
    `p` (float&, std::int32_t& or bool&, const where the values are), and
    returns what it returns. The one place that dispatches on the kind: give
    `visit` an overload (or a generic lambda) per field type. */
template <typename Visitor, typename... Values>
constexpr decltype (auto) visitField (const ParameterInfo& p, Visitor&& visit, Values&... values)
{
    switch (p.kind)
    {
        case ParameterKind::choice: return visit ((values.*p.choiceField)...);
        case ParameterKind::toggle: return visit ((values.*p.toggleField)...);
        case ParameterKind::real:   break;
    }
    return visit ((values.*p.realField)...);
}

constexpr float plainValueOf (const ParameterInfo& p, const ParameterValues& values) noexcept
{
    return visitField (p, [] (auto field) { return plainValueOf (field); }, values);
}

/** The fields at the parameters' defaults. */
constexpr ParameterValues defaultParameterValues() noexcept
{
    ParameterValues values;
    for (const auto& p : parameterTable)
        visitField (p, [&p] (auto& field) { setFromPlainValue (field, p.defaultValue); }, values);
    return values;
}

namespace parameterRows
{
constexpr std::array<const ParameterInfo*, numParameters> makeValueList() noexcept
{
    std::array<const ParameterInfo*, numParameters> list {};
    for (const auto& p : parameterTable)
        list[static_cast<std::size_t> (p.listPosition)] = &p;
    return list;
}
} // namespace parameterRows

/** The rows in the fixed order in which preset files, the A/B nodes of the
    host state and applied snapshots list the values: neither the host
    order nor the field order. */
inline constexpr std::array<const ParameterInfo*, numParameters> valueList = parameterRows::makeValueList();

/** The row of a parameter ID, or null. */
constexpr const ParameterInfo* findParameterInfo (std::string_view id) noexcept
{
    for (const auto& p : parameterTable)
        if (id == p.id)
            return &p;
    return nullptr;
}

} // namespace velmora
