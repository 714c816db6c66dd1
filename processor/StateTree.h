#pragma once

#include "ParameterSnapshot.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace velmora
{

/** Keys of the host state. Their texts are part of every saved project. */
namespace stateKey
{
extern const juce::Identifier velmoraStateVersion; // root: format version
extern const juce::Identifier velmoraPreset;       // root: current preset name
extern const juce::Identifier VELMORA_AB;          // child holding the A/B slots
extern const juce::Identifier A;                   // slot A node
extern const juce::Identifier B;                   // slot B node
} // namespace stateKey

/** A stored property read as the framework would convert it, but without
    its text parsers, which overflow on numbers from damaged states: texts go
    through the plug-in's own number reader (NumberText.h); numbers and
    switches convert as usual. */
double storedNumber (const juce::var& value);
int storedInteger (const juce::var& value);
bool storedSwitch (const juce::var& value);

/** True when `state` has a parameter entry (a PARAM child) whose "id" equals
    `parameterID`. Children of other types never stand for a parameter. */
bool stateHasParameter (const juce::ValueTree& state, const char* parameterID);

/** Reads one A/B node. Missing properties give defaults (and, for nodes
    written before detection modes existed, Hit on a manual frequency); the
    result is not sanitised. */
ParameterSnapshot snapshotFromTree (const juce::ValueTree& node);

/** Writes a snapshot as an A/B node of the given type, in value-list order. */
juce::ValueTree snapshotToTree (const ParameterSnapshot& snapshot, const juce::Identifier& type);

/** Reads the framework's binary XML wrapper (magic, length, UTF-8 text).
    Returns null for anything that is not such a wrapper around valid XML. */
std::unique_ptr<juce::XmlElement> parseStateBlob (const void* data, int sizeInBytes);

/** Brings every stored parameter value into its parameter's range before
    the parameter tree converts it to float: a value beyond float range
    would make that conversion undefined, and NaN would pass straight
    through into the parameter. NaN becomes the range start. Stored texts
    are read without the framework's number parser, which overflows on
    exponents of many digits, and the values are written back as numbers. */
void clampStoredParameterValues (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters);

/** Takes the "id" off every child that is not a parameter entry but names a
    parameter. The parameter tree binds a parameter to any child whose "id"
    names it, whatever its type, and the last one wins; a save drops or
    rewrites such a child, so a damaged state would set a value that its own
    save and restore does not give back. */
void removeParameterIdsOutsideEntries (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters);

/** Gives every parameter the state does not mention an entry holding its
    current value, so replacing the parameter state leaves that parameter
    as it was instead of resetting it to its default. */
void addEntriesForMissingParameters (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters);

} // namespace velmora
