#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace velmora::render
{
struct RenderOptions
{
    juce::File inputFile;      // main input; none means the generated demo
    juce::File sidechainFile;  // sidechain input; enables the sidechain bus
    juce::File outputFile { juce::File::getCurrentWorkingDirectory().getChildFile ("velmora-render.wav") };
    juce::File bundle;         // plug-in bundle; none means the default one (findDefaultBundle)
    double sampleRate = 0.0;   // 0: the input file's rate, or 48000 for the demo
    int blockSize = 512;
    double demoSeconds = 8.0;
    bool floatOutput = false;  // 32-bit float instead of 24-bit PCM
    bool bypass = false;       // the host's bypass in place of the plug-in's processing
    bool showHelp = false;
    bool listParameters = false;
    bool listPresets = false;

    // --preset NAME: a factory or user preset, applied before any --param.
    juce::String presetName;

    // --param ID=VALUE in plain units, each as the float the plug-in holds,
    // applied in the order given.
    std::vector<std::pair<juce::String, double>> parameters;

    bool usesDemoSignal() const { return inputFile == juce::File(); }
};

// Parses the command line (without the program name). On failure returns an
// error that names the offending argument. Parameter IDs and values are
// checked against the plug-in's parameter table here, before anything loads.
juce::Result parseArguments (const juce::StringArray& arguments, RenderOptions& options);

// The --help text; `defaultBundle` is what the tool would load without --plugin.
juce::String helpText (const juce::File& defaultBundle, const juce::String& defaultBundleOrigin);
} // namespace velmora::render
