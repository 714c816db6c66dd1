/*
 * Maps the plug-in's string parameter IDs to the hosted parameters a VST3 host exposes and sets
 * them from plain values. The host knows each parameter by a number hashed from its string ID.
 * Lookup therefore hashes the ID, writes the number as text and compares it with each hosted
 * parameter's ID. The same comparison picks the parameterTable row whose unit factor scales a
 * continuous value before the plug-in parses it.
 */
#include "host/ParameterLookup.h"

#include "ParameterTable.h"

#include <cmath>

namespace velmora::host
{
juce::uint32 hostParameterNumber (juce::StringRef stringId)
{
    juce::uint32 hash = 0;

    // Example: "ab" gives 31 × 97 + 98 = 3105; unsigned arithmetic wraps for longer IDs.
    for (auto text = stringId.text; ! text.isEmpty();)
        hash = 31u * hash + (juce::uint32) text.getAndAdvance();

    // Clearing bit 31 keeps the number non-negative when read as a signed 32-bit value.
    return hash & 0x7fffffffu;
}

juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& plugin, juce::StringRef stringId)
{
    const auto wanted = juce::String (hostParameterNumber (stringId));

    // Parameters that are not hosted parameters are skipped, and the first match wins.
    for (auto* parameter : plugin.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (hosted->getParameterID() == wanted)
                return parameter;

    return nullptr;
}

juce::AudioProcessorParameter* findParameterByName (juce::AudioProcessor& plugin, juce::StringRef name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (1024) == juce::String (name))
            return parameter;

    return nullptr;
}

namespace
{
// The plug-in reads a typed bare number in the unit it shows, which for some
// parameters is a multiple of the plain value (Pull shows milliseconds).
double shownUnitsPerPlainUnit (const juce::AudioProcessorParameter& parameter)
{
    // A linear scan of the table for each call.
    if (const auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter))
        for (const auto& row : parameterTable)
            if (hosted->getParameterID() == juce::String (hostParameterNumber (row.id)))
                return velmora::shownUnitsPerPlainUnit (row.text);

    // A parameter without a table row is parsed in its plain unit.
    return 1.0;
}
} // namespace

float normalisedForPlain (const juce::AudioProcessorParameter& parameter, double plain)
{
    if (parameter.isBoolean())
        return plain > 0.5 ? 1.0f : 0.0f;

    if (parameter.isDiscrete())
    {
        const auto lastIndex = parameter.getNumSteps() - 1;

        // A choice with one step or none has only the value 0.
        if (lastIndex <= 0)
            return 0.0f;

        // Example with 4 steps: lastIndex is 3, plain 1.6 rounds to 2 and gives 2/3 ≈ 0.667, and
        // plain 7 clamps to 3 and gives 1.
        const auto index = juce::jlimit (0, lastIndex, juce::roundToInt (plain));
        return (float) index / (float) lastIndex;
    }

    // The number is written with 6 decimal places; a factor of 1000 turns 0.0125 into the text
    // 12.500000.
    return parameter.getValueForText (juce::String (plain * shownUnitsPerPlainUnit (parameter), 6));
}

juce::Result setPlainValue (juce::AudioProcessor& plugin, juce::StringRef stringId, double plain)
{
    auto* parameter = findParameter (plugin, stringId);

    if (parameter == nullptr)
        return juce::Result::fail ("unknown parameter ID \"" + juce::String (stringId) + "\"");

    // Checked after the lookup, so an unknown ID is reported before a bad value.
    if (! std::isfinite (plain))
        return juce::Result::fail ("value for \"" + juce::String (stringId) + "\" is not a finite number");

    parameter->setValueNotifyingHost (normalisedForPlain (*parameter, plain));
    return juce::Result::ok();
}
} // namespace velmora::host
