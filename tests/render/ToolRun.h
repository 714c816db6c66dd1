#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <string>
#include <utility>
#include <vector>

namespace velmora::rendertest
{
// A temporary folder for one test, removed with everything in it. The
// tool runs with HOME and XDG_CONFIG_HOME inside it, so it never sees an
// installed bundle or the user's presets unless a test puts them there.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();

    juce::File file (const juce::String& name) const { return root.getChildFile (name); }
    juce::File home() const { return root.getChildFile ("home"); }
    juce::File config() const { return root.getChildFile ("config"); }

    // The names in a folder (default: the scratch folder itself), hidden ones included.
    juce::StringArray namesIn (const juce::File& folder) const;
    juce::StringArray names() const { return namesIn (root); }

    const juce::File root;
};

struct ToolRun
{
    bool exited = false; // false: ended by a signal (a crash or an abort)
    int exitCode = -1;
    std::string out, err;
    long maxResidentKb = 0; // the child's peak resident memory, from wait4
};

// Runs the velmora-render built with this suite, as a user would, with HOME
// and XDG_CONFIG_HOME in `scratch` and the current folder its root.
ToolRun runTool (const ScratchFolder& scratch, const std::vector<std::string>& arguments,
                 const std::string& executable = {});

// The same in two steps, for a test that acts while the tool runs.
struct StartedTool
{
    int pid = -1;
    juce::File outFile, errFile;
};

StartedTool startTool (const ScratchFolder& scratch, const std::vector<std::string>& arguments,
                       const std::string& executable = {});
ToolRun waitForTool (const StartedTool& tool);

// The tool and the bundle built with this suite.
std::string toolPath();
std::string bundlePath();

// `arguments` behind --plugin <the built bundle>.
std::vector<std::string> withBundle (std::vector<std::string> arguments);

// WAV files of known content, and their samples read back.
void writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate);
juce::AudioBuffer<float> readWav (const juce::File& file, double* sampleRate = nullptr);

// A file's bytes, to prove a source is unchanged.
juce::MemoryBlock bytesOf (const juce::File& file);
} // namespace velmora::rendertest
