/*
 * Runs one offline render end to end: picks the bundle, refuses a bad output path, opens the demo
 * or WAV inputs, loads and configures the plug-in, then streams blocks through it into a WAV file
 * by way of a sink that shows progress and watches for stop signals. The steps run in that order
 * and each failure returns at once. The output is committed only after the stream succeeds, and
 * clipping and a one-line summary go into the report.
 */
#include "render/Render.h"

#include "host/BlockProcessor.h"
#include "host/BusLayouts.h"
#include "host/ParameterLookup.h"
#include "host/PluginLoader.h"
#include "host/RenderStream.h"
#include "render/InputSources.h"
#include "render/OutputTarget.h"
#include "render/PluginBundle.h"
#include "render/PresetLookup.h"
#include "render/ProgressLine.h"
#include "render/WavOutput.h"

#include <csignal>
#include <cmath>
#include <iostream>

namespace velmora::render
{
namespace
{
    constexpr double demoSampleRate = 48000.0;

    // Written from a signal handler, hence volatile sig_atomic_t; the sink polls it before each
    // block.
    volatile std::sig_atomic_t stopRequested = 0;

    // The handler only stores the flag; the render stops at the sink's next write.
    void onStopSignal (int) { stopRequested = 1; }

    // What the render reads: its buses, rate, length and where the samples come from.
    struct RenderInput
    {
        // Null until openDemo or openFiles succeeds.
        std::unique_ptr<host::RenderSource> source;
        int mainChannels = 2;
        int sidechainChannels = 0; // 0: no sidechain bus
        double sampleRate = 0.0;
        // Samples per channel of the main input, or of the generated demo.
        juce::int64 length = 0;
    };

    juce::Result openDemo (const RenderOptions& options, RenderInput& input)
    {
        // The demo supplies its own kick, so a sidechain file is refused before any field is set.
        if (options.sidechainFile != juce::File())
            return juce::Result::fail ("--sidechain needs --input (the demo brings its own kick)");

        // A given rate replaces the 48000 default; the length rounds to the nearest sample, e.g. 8
        // s at 44100 Hz gives 352800.
        input.sampleRate = options.sampleRate > 0.0 ? options.sampleRate : demoSampleRate;
        input.length = (juce::int64) std::llround (options.demoSeconds * input.sampleRate);
        input.mainChannels = 2;
        // Stereo bass plus mono kick, the layout that DemoSource::read asserts.
        input.sidechainChannels = 1;
        input.source = std::make_unique<DemoSource> (input.sampleRate);
        return juce::Result::ok();
    }

    juce::Result openFiles (const RenderOptions& options, RenderInput& input)
    {
        std::unique_ptr<WavInput> main, sidechain;

        if (auto result = WavInput::open (options.inputFile, "the input", main); result.failed())
            return result;

        // The file fixes rate, length and main channel count; a --rate is only compared against
        // it.
        input.sampleRate = main->getSampleRate();
        input.length = main->getLength();
        input.mainChannels = main->getNumChannels();

        // Rates must match exactly, since no resampling is done.
        if (options.sampleRate > 0.0 && options.sampleRate != input.sampleRate)
            return juce::Result::fail ("--rate " + juce::String (options.sampleRate) + " differs from the input's "
                                       + juce::String (input.sampleRate) + " Hz; resampling is not supported");

        if (options.sidechainFile != juce::File())
        {
            if (auto result = WavInput::open (options.sidechainFile, "the sidechain", sidechain); result.failed())
                return result;

            // Only the sidechain's rate must match; its length and channel count may differ from
            // the main input's.
            if (sidechain->getSampleRate() != input.sampleRate)
                return juce::Result::fail ("the sidechain's rate (" + juce::String (sidechain->getSampleRate())
                                           + " Hz) differs from the input's (" + juce::String (input.sampleRate) + " Hz)");

            input.sidechainChannels = sidechain->getNumChannels();
        }

        // Both readers move into the source; sidechain stays null when no file was given.
        input.source = std::make_unique<FileSource> (std::move (main), std::move (sidechain));
        return juce::Result::ok();
    }

    // Parameters first, then preparation, as a DAW opens a project and then
    // starts the plug-in: processing begins at these settings.
    juce::Result configurePlugin (juce::AudioPluginInstance& plugin, const RenderOptions& options, const RenderInput& input)
    {
        // Mono or stereo; no channels gives the empty set, a disabled bus.
        const auto mainSet = juce::AudioChannelSet::canonicalChannelSet (input.mainChannels);
        const auto sidechainSet = juce::AudioChannelSet::canonicalChannelSet (input.sidechainChannels);

        // A refused layout fails before any parameter is set; the message names a sidechain only
        // when one is routed.
        if (! host::applyLayout (plugin, host::makeLayout (mainSet, sidechainSet)))
            return juce::Result::fail ("the plug-in refused the bus layout " + mainSet.getDescription()
                                       + (input.sidechainChannels > 0 ? " with a " + sidechainSet.getDescription() + " sidechain"
                                                                      : juce::String()));

        // The preset sets every parameter first, so the sidechain switch and the --param values
        // below override it.
        if (options.presetName.isNotEmpty())
        {
            ParameterSnapshot preset;

            if (auto result = findPreset (options.presetName, preset); result.failed())
                return result;

            if (auto result = applyPreset (plugin, preset); result.failed())
                return result;
        }

        // A routed sidechain is meant to be heard; --param can still turn it off.
        if (input.sidechainChannels > 0)
            if (auto result = host::setPlainValue (plugin, "scEnable", 1.0); result.failed())
                return result;

        // Values apply in command-line order, so an ID given twice ends at its last value.
        for (const auto& [id, value] : options.parameters)
            if (auto result = host::setPlainValue (plugin, id, value); result.failed())
                return result;

        // Preparation comes after every parameter change, at the input's rate and the chosen block
        // size.
        host::prepareOffline (plugin, input.sampleRate, options.blockSize);
        return juce::Result::ok();
    }

    // Hands each aligned block to the output file and the progress line, and
    // stops the render when asked to.
    class FileSink final : public host::RenderSink
    {
    public:
        // Progress shows only when standard error is a terminal, timed by the steady clock.
        FileSink (WavOutput& file, juce::int64 length, double rate)
            : output (file), total (length), sampleRate (rate),
              progress (std::cerr, ProgressLine::standardErrorIsTerminal(), ProgressLine::steadySeconds)
        {
        }

        // Clears the progress line when the sink leaves scope, on success and failure alike.
        ~FileSink() override { progress.finish(); }

        juce::Result write (const juce::AudioBuffer<float>& block, int start, int numSamples) override
        {
            // Checked before each block is written, so a stop signal fails the stream at the next
            // block boundary.
            if (stopRequested != 0)
                return juce::Result::fail ("interrupted; nothing was written");

            if (auto result = output.write (block, start, numSamples); result.failed())
                return result;

            // Counts written output samples, the measure the progress line compares with the input
            // length.
            done += numSamples;
            progress.update (done, total, sampleRate);
            return juce::Result::ok();
        }

    private:
        WavOutput& output;
        const juce::int64 total;
        const double sampleRate;
        juce::int64 done = 0;
        ProgressLine progress;
    };

    juce::String decibels (float gain)
    {
        // A peak of zero prints "silent" rather than minus infinity; a gain of 0.5 prints "-6.0
        // dBFS".
        return gain > 0.0f ? juce::String (juce::Decibels::gainToDecibels (gain), 1) + " dBFS" : juce::String ("silent");
    }
} // namespace

void stopRendersOnInterrupt()
{
    // Both signals share one handler, which only sets the stop flag.
    std::signal (SIGINT, onStopSignal);
    std::signal (SIGTERM, onStopSignal);
}

juce::Result renderToFile (const RenderOptions& options, RenderReport& report)
{
    // A --plugin path is used as given, without the Contents check that the default search
    // applies.
    const auto choice = options.bundle != juce::File() ? BundleChoice { options.bundle, "given with --plugin" } : findDefaultBundle();

    if (choice.bundle == juce::File())
        return juce::Result::fail ("no Velmora.vst3 installed in ~/.vst3 and none built beside this tool; pass --plugin PATH");

    // The demo reads no input file, so for it only a sidechain could be listed, and openDemo
    // refuses that.
    std::vector<NamedInput> inputs;
    if (! options.usesDemoSignal())
        inputs.push_back ({ "the input", options.inputFile });
    if (options.sidechainFile != juce::File())
        inputs.push_back ({ "the sidechain", options.sidechainFile });

    // The output path is checked before any input is opened or the plug-in loaded.
    if (auto result = checkOutputTarget (options.outputFile, inputs); result.failed())
        return result;

    RenderInput input;

    if (auto result = options.usesDemoSignal() ? openDemo (options, input) : openFiles (options, input); result.failed())
        return result;

    juce::String error;
    auto plugin = host::loadPlugin (choice.bundle, error);

    if (plugin == nullptr)
        return juce::Result::fail (error);

    if (auto result = configurePlugin (*plugin, options, input); result.failed())
        return result;

    std::unique_ptr<WavOutput> output;

    // The output takes the main input's rate and channel count.
    if (auto result = WavOutput::create (options.outputFile, input.sampleRate, input.mainChannels, options.floatOutput, output);
        result.failed())
        return result;

    // The bypassed path passes the input through undelayed: nothing to cut.
    const auto latency = juce::jmax (0, plugin->getLatencySamples());
    // With bypass the latency passed on is 0, so nothing is compensated; otherwise it is the
    // reported latency, clamped to at least 0.
    const host::StreamShape shape { input.length, options.blockSize, options.bypass ? 0 : latency, options.bypass };

    {
        // The sink has its own scope so its destructor clears the progress line before resources
        // are released and the file committed, or before an error is returned.
        FileSink sink (*output, input.length, input.sampleRate);

        if (auto result = host::renderStream (*plugin, shape, *input.source, sink); result.failed())
            return result;
    }

    plugin->releaseResources();

    // Only here is the written file committed; every earlier return skips it.
    if (auto result = output->commit(); result.failed())
        return result;

    // Clipping is counted by the output writer and reported as a warning, not a failure.
    if (output->getClippedSamples() > 0)
        report.warnings.add (juce::String (output->getClippedSamples()) + " samples beyond full scale were clipped in the 24-bit output (peak "
                             + decibels (output->getPeak()) + "); --float keeps them");

    // The length is printed with three decimals, e.g. 352800 samples at 44100 Hz reads "8.000 s".
    report.summary << options.outputFile.getFullPathName() << ": "
                   << juce::String ((double) input.length / input.sampleRate, 3) << " s, "
                   << juce::String (input.sampleRate, 0) << " Hz, " << input.mainChannels << " ch, "
                   << (options.bypass ? juce::String ("bypassed") : "latency " + juce::String (latency) + " samples (compensated)")
                   << ", peak " << decibels (output->getPeak()) << ", plug-in "
                   << choice.bundle.getFullPathName() << " (" << choice.origin << ")";
    return juce::Result::ok();
}
} // namespace velmora::render
