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
    juce::File bundle;         // plug-in bundle; none means the built one
    double sampleRate = 0.0;   // 0: the input file's rate, or 48000 for the demo
    int blockSize = 512;
    double demoSeconds = 8.0;
    bool floatOutput = false;  // 32-bit float instead of 24-bit PCM
    bool showHelp = false;

    // --preset NAME: a factory or user preset, applied before any --param.
    juce::String presetName;

    // --param ID=VALUE in plain units, applied in the order given.
    std::vector<std::pair<juce::String, double>> parameters;

    bool usesDemoSignal() const { return inputFile == juce::File(); }
};

// Parses the command line (without the program name). On failure returns an
// error that names the offending argument.
juce::Result parseArguments (const juce::StringArray& arguments, RenderOptions& options);

juce::String helpText();
} // namespace velmora::render
