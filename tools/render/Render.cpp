#include "render/Render.h"

#include "host/BlockProcessor.h"
#include "host/BufferChecks.h"
#include "host/BusLayouts.h"
#include "host/OfflineRender.h"
#include "host/ParameterLookup.h"
#include "host/PluginLoader.h"
#include "render/DemoInput.h"
#include "render/PresetLookup.h"
#include "render/WavFiles.h"

#include <cmath>

namespace velmora::render
{
namespace
{
    constexpr double demoSampleRate = 48000.0;

    struct RenderInput
    {
        juce::AudioBuffer<float> main;
        juce::AudioBuffer<float> sidechain;
        bool hasSidechain = false;
        double sampleRate = 0.0;
    };

    juce::File bundleToLoad (const RenderOptions& options)
    {
        if (options.bundle != juce::File())
            return options.bundle;

       #ifdef VELMORA_BUILT_BUNDLE
        return juce::File (VELMORA_BUILT_BUNDLE);
       #else
        return {};
       #endif
    }

    juce::Result channelSetFor (int numChannels, const juce::String& what, juce::AudioChannelSet& set)
    {
        if (numChannels == 1)
            set = juce::AudioChannelSet::mono();
        else if (numChannels == 2)
            set = juce::AudioChannelSet::stereo();
        else
            return juce::Result::fail (what + " has " + juce::String (numChannels)
                                       + " channels; the plug-in takes mono or stereo");

        return juce::Result::ok();
    }

    juce::Result gatherInput (const RenderOptions& options, RenderInput& input)
    {
        if (options.usesDemoSignal())
        {
            if (options.sidechainFile != juce::File())
                return juce::Result::fail ("--sidechain needs --input (the demo brings its own kick)");

            input.sampleRate = options.sampleRate > 0.0 ? options.sampleRate : demoSampleRate;
            auto demo = makeDemoInput (input.sampleRate, (int) std::lround (options.demoSeconds * input.sampleRate));
            input.main = std::move (demo.bass);
            input.sidechain = std::move (demo.kick);
            input.hasSidechain = true;
            return juce::Result::ok();
        }

        LoadedAudio main;

        if (auto result = readWav (options.inputFile, main); result.failed())
            return result;

        input.sampleRate = main.sampleRate;
        input.main = std::move (main.samples);

        if (options.sampleRate > 0.0 && options.sampleRate != input.sampleRate)
            return juce::Result::fail ("--rate " + juce::String (options.sampleRate) + " differs from the input's "
                                       + juce::String (input.sampleRate) + " Hz; resampling is not supported");

        if (options.sidechainFile != juce::File())
        {
            LoadedAudio sidechain;

            if (auto result = readWav (options.sidechainFile, sidechain); result.failed())
                return result;

            if (sidechain.sampleRate != input.sampleRate)
                return juce::Result::fail ("the sidechain's rate (" + juce::String (sidechain.sampleRate)
                                           + " Hz) differs from the input's (" + juce::String (input.sampleRate) + " Hz)");

            input.sidechain = std::move (sidechain.samples);
            input.hasSidechain = true;
        }

        return juce::Result::ok();
    }

    juce::Result configurePlugin (juce::AudioPluginInstance& plugin, const RenderOptions& options, const RenderInput& input)
    {
        juce::AudioChannelSet mainSet, sidechainSet = juce::AudioChannelSet::disabled();

        if (auto result = channelSetFor (input.main.getNumChannels(), "the input", mainSet); result.failed())
            return result;

        if (input.hasSidechain)
            if (auto result = channelSetFor (input.sidechain.getNumChannels(), "the sidechain", sidechainSet); result.failed())
                return result;

        if (! host::applyLayout (plugin, host::makeLayout (mainSet, sidechainSet)))
            return juce::Result::fail ("the plug-in refused the bus layout " + mainSet.getDescription()
                                       + (input.hasSidechain ? " with a " + sidechainSet.getDescription() + " sidechain" : juce::String()));

        host::prepareOffline (plugin, input.sampleRate, options.blockSize);

        if (options.presetName.isNotEmpty())
        {
            ParameterSnapshot preset;

            if (auto result = findPreset (options.presetName, preset); result.failed())
                return result;

            if (auto result = applyPreset (plugin, preset); result.failed())
                return result;
        }

        // A routed sidechain is meant to be heard; --param can still turn it off.
        if (input.hasSidechain)
            if (auto result = host::setPlainValue (plugin, "scEnable", 1.0); result.failed())
                return result;

        for (const auto& [id, value] : options.parameters)
            if (auto result = host::setPlainValue (plugin, id, value); result.failed())
                return result;

        return juce::Result::ok();
    }

} // namespace

juce::Result renderToFile (const RenderOptions& options, juce::String& summary)
{
    const auto bundle = bundleToLoad (options);

    if (bundle == juce::File())
        return juce::Result::fail ("no plug-in bundle was built with this tool; pass --plugin PATH");

    RenderInput input;

    if (auto result = gatherInput (options, input); result.failed())
        return result;

    juce::String error;
    auto plugin = host::loadPlugin (bundle, error);

    if (plugin == nullptr)
        return juce::Result::fail (error);

    if (auto result = configurePlugin (*plugin, options, input); result.failed())
        return result;

    const auto rendered = host::renderCompensated (*plugin, input.main, input.hasSidechain ? &input.sidechain : nullptr,
                                                   options.blockSize);
    plugin->releaseResources();

    if (! host::allFinite (rendered.output))
        return juce::Result::fail ("the plug-in produced non-finite samples; nothing was written");

    if (auto result = writeWav (options.outputFile, rendered.output, input.sampleRate, options.floatOutput); result.failed())
        return result;

    const auto outputPeak = host::peak (rendered.output);
    summary << options.outputFile.getFullPathName() << ": "
            << juce::String ((double) rendered.output.getNumSamples() / input.sampleRate, 3) << " s, "
            << juce::String (input.sampleRate, 0) << " Hz, "
            << rendered.output.getNumChannels() << " ch, latency " << rendered.latencySamples
            << " samples (compensated), peak "
            << (outputPeak > 0.0f ? juce::String (juce::Decibels::gainToDecibels (outputPeak), 1) + " dBFS" : juce::String ("silent"));
    return juce::Result::ok();
}
} // namespace velmora::render
