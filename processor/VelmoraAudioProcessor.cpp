/*
 * Sets up the host-facing side of the processor: a stereo main bus, an optional sidechain input,
 * the parameter tree built from the shared layout, and a preset manager working on that tree. The
 * constructor stores, for each entry in the parameter table, that parameter's raw atomic value
 * pointer at the entry's index, so later code can read values without looking them up by id. The
 * name, tail, MIDI and program answers are fixed. The layout check accepts only a mono or stereo
 * main bus whose input and output match, with a sidechain that is off, mono or stereo.
 */
#include "VelmoraAudioProcessor.h"

#include "ParameterLayout.h"

namespace
{
// True only for exactly the standard one- or two-channel sets. An empty or disabled set fails.
bool isMonoOrStereo (const juce::AudioChannelSet& set)
{
    return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo();
}
} // namespace

// Input bus 0 is the main signal, input bus 1 the kick. The sidechain starts
// disabled so hosts only route it when the user asks for it.
juce::AudioProcessor::BusesProperties VelmoraAudioProcessor::createBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
        .withInput ("Sidechain", juce::AudioChannelSet::stereo(), false);
}

VelmoraAudioProcessor::VelmoraAudioProcessor()
    : juce::AudioProcessor (createBuses()),
      parameters (*this, nullptr, juce::Identifier ("VELMORA_STATE"), createParameterLayout()),
      presetManager (parameters)
{
    // Each pointer is placed by the entry's own index, not by loop position, so the table's
    // listing order does not decide the slot.
    for (const auto& p : velmora::parameterTable)
        paramValues[static_cast<size_t> (p.index)] = parameters.getRawParameterValue (p.id);
}

VelmoraAudioProcessor::~VelmoraAudioProcessor() = default;

juce::AudioProcessorValueTreeState::ParameterLayout VelmoraAudioProcessor::createParameterLayout()
{
    return velmora::createParameterLayout();
}

const juce::String VelmoraAudioProcessor::getName() const { return "VELMORA"; }

void VelmoraAudioProcessor::releaseResources() {}

double VelmoraAudioProcessor::getTailLengthSeconds() const { return 0.05; }
bool VelmoraAudioProcessor::acceptsMidi() const { return false; }
bool VelmoraAudioProcessor::producesMidi() const { return false; }

bool VelmoraAudioProcessor::hasEditor() const { return true; }

// One fixed program: presets live in the plug-in's own browser.
int VelmoraAudioProcessor::getNumPrograms() { return 1; }
int VelmoraAudioProcessor::getCurrentProgram() { return 0; }
// Program calls are accepted and ignored, so the single program never changes.
void VelmoraAudioProcessor::setCurrentProgram (int) {}
const juce::String VelmoraAudioProcessor::getProgramName (int) { return {}; }
void VelmoraAudioProcessor::changeProgramName (int, const juce::String&) {}

bool VelmoraAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // A layout with no output bus yields an empty set, which isMonoOrStereo rejects.
    const auto out = layouts.outputBuses.isEmpty() ? juce::AudioChannelSet() : layouts.outputBuses[0];
    if (! isMonoOrStereo (out))
        return false;

    const auto in = layouts.inputBuses.isEmpty() ? juce::AudioChannelSet() : layouts.inputBuses[0];
    // The main input must equal the output, so mono in with stereo out is refused. A missing input
    // is also refused, because an empty set never equals mono or stereo.
    if (in != out)
        return false;

    // A layout that lists only one input bus is treated as having a disabled sidechain, and is
    // accepted.
    const auto sidechain = layouts.inputBuses.size() < 2 ? juce::AudioChannelSet() : layouts.inputBuses[1];
    return sidechain.isDisabled() || isMonoOrStereo (sidechain);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The JUCE plug-in wrapper calls this to make each instance, and the caller owns the returned
    // object.
    return new VelmoraAudioProcessor();
}
