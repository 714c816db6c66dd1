// Feeds arbitrary bytes to the processor as a saved host state, then
// processes a block. Whatever the bytes, restoring must not crash, every
// parameter must end inside its range, the output must stay finite, and the
// restored state must survive its own save and restore unchanged.

#include "VelmoraAudioProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
// Prints the failed check's text to stderr before aborting, so the crash report says which rule
// broke.
void require (bool condition, const char* what)
{
    if (! condition)
    {
        std::fprintf (stderr, "state fuzzer: %s\n", what);
        std::abort();
    }
}

// Reads each value in plain units from the value tree and compares it with its normalisable
// range's start and end. A parameter that is not a RangedAudioParameter fails, because it has no
// range to check. A NaN fails the isfinite test.
void checkParametersInRange (VelmoraAudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        require (ranged != nullptr, "parameter without range");

        const auto& range = ranged->getNormalisableRange();
        const float value = processor.parameters.getRawParameterValue (ranged->getParameterID())->load();
        require (std::isfinite (value) && value >= range.start && value <= range.end, "parameter out of range");
    }
}

// Requires the active A/B slot to be 0 or 1, abRestored to be clear once a restore ends, and the
// window width to lie within windowWidth's bounds. It also requires every parameterTable field of
// both A/B slots to lie within that entry's range.
void checkPresetState (const VelmoraAudioProcessor& processor)
{
    const auto& pm = processor.presetManager;
    require (pm.abCompare.activeSlot == 0 || pm.abCompare.activeSlot == 1, "active slot out of range");
    require (! pm.abRestored, "restore left abRestored set");

    const int width = processor.uiWidth.load();
    require (width >= velmora::windowWidth::minimum && width <= velmora::windowWidth::maximum, "window width out of range");

    for (const auto& slot : pm.abCompare.slots)
        for (const auto& p : velmora::parameterTable)
        {
            const float value = velmora::plainValueOf (p, slot);
            require (value >= p.range.start && value <= p.range.end, "slot value out of range");
        }
}

// Prepares the processor at 44.1 kHz with 512-sample blocks, then runs one block. Channels 0 and 1
// carry a sine and its negation: 0.0157 rad per sample is about 110 Hz at this rate. Channels 2
// and 3 carry 0.9 for the first 64 samples and then silence.
void processOneBlock (VelmoraAudioProcessor& processor)
{
    constexpr int blockSize = 512;
    // The processor is given the same rate and block size here as prepareToPlay receives next.
    processor.setRateAndBufferSizeDetails (44100.0, blockSize);
    processor.prepareToPlay (44100.0, blockSize);

    juce::AudioBuffer<float> buffer (4, blockSize);
    for (int i = 0; i < blockSize; ++i)
    {
        const auto tone = 0.5f * std::sin (0.0157f * static_cast<float> (i));
        const auto kick = i < 64 ? 0.9f : 0.0f;
        buffer.setSample (0, i, tone);
        buffer.setSample (1, i, -tone);
        buffer.setSample (2, i, kick);
        buffer.setSample (3, i, kick);
    }

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    // Only the first two channels are checked for finite samples.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            require (std::isfinite (buffer.getSample (ch, i)), "non-finite output");
}

// Saves the state, restores it into a new processor and requires exact equality for every
// parameterTable value, the preset name, the active slot and the width. The floats are compared
// with ==, so a value that moves by one bit fails.
void checkRoundTrip (VelmoraAudioProcessor& processor)
{
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    // A new processor starts from its own defaults, so only the saved bytes can make it match the
    // fuzzed one.
    VelmoraAudioProcessor copy;
    copy.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

    for (const auto& p : velmora::parameterTable)
    {
        const auto* id = p.id;
        const float before = processor.parameters.getRawParameterValue (id)->load();
        const float after = copy.parameters.getRawParameterValue (id)->load();
        if (before != after)
            std::fprintf (stderr, "state fuzzer: %s was %.9g, restored as %.9g\n", id, static_cast<double> (before), static_cast<double> (after));
        require (before == after, "parameter changed over save and restore");
    }
    require (copy.presetManager.currentPresetName == processor.presetManager.currentPresetName, "preset name changed over save and restore");
    require (copy.presetManager.abCompare.activeSlot == processor.presetManager.abCompare.activeSlot, "active slot changed over save and restore");
    require (copy.uiWidth.load() == processor.uiWidth.load(), "width changed over save and restore");
}
} // namespace

// Runs once before any input; the initialiser is created on the heap and kept through a static
// pointer that is never deleted.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The parameter tree needs a message manager for its whole life. It is
    // never shut down: at exit the framework's own statics may already be
    // gone, and the process ends anyway.
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juce);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // setStateInformation takes an int size, so larger inputs are skipped rather than narrowed by
    // the cast below.
    if (size > static_cast<std::size_t> (std::numeric_limits<int>::max()))
        return 0;

    VelmoraAudioProcessor processor;
    // Enables the second input bus before the restore, so the block processed later runs with both
    // input buses active.
    processor.getBus (true, 1)->enable (true);

    processor.setStateInformation (data, static_cast<int> (size));

    // The range checks run straight after the restore, so a fault is traced to the restore itself
    // and not to processing.
    checkParametersInRange (processor);
    checkPresetState (processor);
    processOneBlock (processor);
    checkRoundTrip (processor);
    return 0;
}
