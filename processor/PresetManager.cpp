#include "PresetManager.h"

#include <cmath>

namespace velmora
{
namespace
{
void readRawValue (float raw, float& field)
{
    field = raw;
}

void readRawValue (float raw, bool& field)
{
    field = switchIsOn (raw);
}

void readRawValue (float raw, std::int32_t& field)
{
    // A choice's raw value is its index, well inside int range; anything
    // else would already have been refused by the tree.
    field = std::isfinite (raw) ? juce::roundToInt (raw) : 0;
}
} // namespace

void ABCompare::setBoth (const ParameterSnapshot& snapshot)
{
    const auto clean = sanitiseSnapshot (snapshot);
    activeSlot = 0;
    slots[0] = clean;
    slots[1] = clean;
}

void ABCompare::storeActive (const ParameterSnapshot& snapshot)
{
    // Writers keep activeSlot at 0 or 1; reading it defensively costs nothing
    // and keeps a stray value from writing outside the two slots.
    slots[activeSlot == 1 ? 1 : 0] = sanitiseSnapshot (snapshot);
}

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& parameterTree)
    : parameters (&parameterTree)
{
    abCompare.setBoth (captureParameters());
    loadedSnapshot = captureParameters();
    currentPresetName = "Factory Default";
}

ParameterSnapshot PresetManager::captureParameters() const
{
    ParameterSnapshot s;

    for (const auto& p : parameterTable)
    {
        const auto* raw = parameters->getRawParameterValue (p.id);
        if (raw == nullptr)
            continue; // the field keeps its default

        visitField (p, [value = raw->load()] (auto& field) { readRawValue (value, field); }, s);
    }

    return sanitiseSnapshot (s);
}

void PresetManager::applySnapshot (const ParameterSnapshot& snapshot, bool withGestures)
{
    const auto s = sanitiseSnapshot (snapshot);

    for (const auto* p : valueList)
        setParameter (p->id, plainValueOf (*p, s), withGestures);
}

void PresetManager::setParameter (const juce::String& parameterID, float plainValue, bool withGestures)
{
    auto* parameter = parameters->getParameter (parameterID);
    if (parameter == nullptr)
        return;

    if (withGestures)
        parameter->beginChangeGesture();

    const auto& range = parameter->getNormalisableRange();
    parameter->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (plainValue)));

    if (withGestures)
        parameter->endChangeGesture();
}

} // namespace velmora
