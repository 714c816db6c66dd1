#include "PresetManager.h"

#include <cmath>

namespace velmora
{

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

    for (const auto& field : snapshotValueList())
    {
        const auto* raw = parameters->getRawParameterValue (field.id);
        if (raw == nullptr)
            continue; // the field keeps its default

        const float value = raw->load();

        switch (field.kind)
        {
            case SnapshotField::Kind::real:   s.*field.real = value; break;
            case SnapshotField::Kind::toggle: s.*field.toggle = value > 0.5f; break;
            case SnapshotField::Kind::choice:
                // A choice's raw value is its index, well inside int range;
                // anything else would already have been refused by the tree.
                s.*field.choice = std::isfinite (value) ? juce::roundToInt (value) : 0;
                break;
        }
    }

    return sanitiseSnapshot (s);
}

void PresetManager::applySnapshot (const ParameterSnapshot& snapshot, bool withGestures)
{
    const auto s = sanitiseSnapshot (snapshot);

    for (const auto& field : snapshotValueList())
    {
        float value = 0.0f;
        switch (field.kind)
        {
            case SnapshotField::Kind::real:   value = s.*field.real; break;
            case SnapshotField::Kind::toggle: value = s.*field.toggle ? 1.0f : 0.0f; break;
            case SnapshotField::Kind::choice: value = static_cast<float> (s.*field.choice); break;
        }
        setParameter (field.id, value, withGestures);
    }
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
