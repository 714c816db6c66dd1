/*
 * Helpers for the render tests: a private scratch folder, running the built tool as a child
 * process, and writing and reading WAV files. A ScratchFolder makes a unique folder under /tmp
 * with home and config subfolders. startTool forks and sends the child's standard output and error
 * to files beside that folder, points HOME and XDG_CONFIG_HOME into it and runs the tool from its
 * root. waitForTool then reaps the child with wait4 for its exit status and peak memory, reads
 * both files and deletes them, so each startTool needs a matching waitForTool.
 */
#include "ToolRun.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::rendertest
{
namespace
{
    juce::File makeScratchRoot()
    {
        // mkdtemp replaces the six X's in place, so the pattern must be a writable array; on
        // failure the root is an empty File.
        char pattern[] = "/tmp/velmora-render-test-XXXXXX";
        const auto* made = ::mkdtemp (pattern);
        return made != nullptr ? juce::File (made) : juce::File();
    }

    std::string contentsOf (const juce::File& file) { return file.loadFileAsString().toStdString(); }
} // namespace

ScratchFolder::ScratchFolder() : root (makeScratchRoot())
{
    home().createDirectory();
    config().createDirectory();
}

ScratchFolder::~ScratchFolder()
{
    // Only a path with the mkdtemp prefix is removed, so an empty root left by a failed mkdtemp
    // never leads to a recursive delete.
    if (root.getFullPathName().startsWith ("/tmp/velmora-render-test-"))
        root.deleteRecursively (false);
}

juce::StringArray ScratchFolder::namesIn (const juce::File& folder) const
{
    // Hidden files too: a render's scratch file is one.
    juce::StringArray result;
    for (const auto& child : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
        result.add (child.getFileName());
    // A case-sensitive sort gives a fixed order that tests can compare against.
    result.sort (false);
    return result;
}

std::string toolPath() { return VELMORA_RENDER_TOOL; }
std::string bundlePath() { return VELMORA_RENDER_BUNDLE; }

std::vector<std::string> withBundle (std::vector<std::string> arguments)
{
    arguments.insert (arguments.begin(), { "--plugin", bundlePath() });
    return arguments;
}

StartedTool startTool (const ScratchFolder& scratch, const std::vector<std::string>& arguments, const std::string& executable)
{
    const auto program = executable.empty() ? toolPath() : executable;
    // The capture files are siblings of the root, e.g. /tmp/velmora-render-test-abc123.out, so
    // names() never lists them.
    StartedTool tool { -1, scratch.root.getSiblingFile (scratch.root.getFileName() + ".out"),
                       scratch.root.getSiblingFile (scratch.root.getFileName() + ".err") };

    // execv takes non-const pointers into strings that live until the call, and needs a null entry
    // to end the list.
    std::vector<char*> argv { const_cast<char*> (program.c_str()) };
    for (const auto& argument : arguments)
        argv.push_back (const_cast<char*> (argument.c_str()));
    argv.push_back (nullptr);

    // The paths are converted before the fork, so the child only makes plain system calls before
    // exec.
    const std::string outPath = tool.outFile.getFullPathName().toStdString(), errPath = tool.errFile.getFullPathName().toStdString();
    const std::string home = scratch.home().getFullPathName().toStdString(), config = scratch.config().getFullPathName().toStdString();
    const std::string folder = scratch.root.getFullPathName().toStdString();

    // If fork fails, pid stays -1 and waitForTool skips wait4, reporting exitCode -1.
    tool.pid = ::fork();

    if (tool.pid == 0)
    {
        const auto out = ::open (outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const auto err = ::open (errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2 (out, STDOUT_FILENO);
        ::dup2 (err, STDERR_FILENO);
        ::setenv ("HOME", home.c_str(), 1);
        ::setenv ("XDG_CONFIG_HOME", config.c_str(), 1);
        // If chdir or execv fails, _exit(127) ends the child without running the test process's
        // destructors or exit handlers.
        if (::chdir (folder.c_str()) == 0)
            ::execv (program.c_str(), argv.data());
        ::_exit (127);
    }

    return tool;
}

ToolRun waitForTool (const StartedTool& tool)
{
    ToolRun run;
    int status = 0;
    struct rusage usage {};

    // wait4 blocks until the child ends; if it cannot, the run keeps its defaults but the captured
    // output is still read.
    if (tool.pid > 0 && ::wait4 (tool.pid, &status, 0, &usage) == tool.pid)
    {
        run.exited = WIFEXITED (status);
        // A child ended by a signal has no exit status, so exitCode is -1.
        run.exitCode = run.exited ? WEXITSTATUS (status) : -1;
        run.maxResidentKb = usage.ru_maxrss;
    }

    run.out = contentsOf (tool.outFile);
    run.err = contentsOf (tool.errFile);
    // These files lie outside the root, so the ScratchFolder destructor would not remove them.
    tool.outFile.deleteFile();
    tool.errFile.deleteFile();
    return run;
}

ToolRun runTool (const ScratchFolder& scratch, const std::vector<std::string>& arguments, const std::string& executable)
{
    return waitForTool (startTool (scratch, arguments, executable));
}

void writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate)
{
    // createOutputStream appends to an existing file, so the old file is deleted first.
    file.deleteFile();
    auto stream = file.createOutputStream();
    ASSERT_NE (stream, nullptr);

    std::unique_ptr<juce::AudioFormatWriter> writer (
        juce::WavAudioFormat().createWriterFor (stream.get(), sampleRate, (unsigned int) samples.getNumChannels(), 32, {}, 0));
    ASSERT_NE (writer, nullptr);
    // The writer owns the stream only once it has been created, so ownership is given up only
    // after that check.
    stream.release();
    ASSERT_TRUE (writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()));
}

juce::AudioBuffer<float> readWav (const juce::File& file, double* sampleRate)
{
    // A stream the reader cannot open is deleted by the reader itself.
    std::unique_ptr<juce::AudioFormatReader> reader (juce::WavAudioFormat().createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
    {
        ADD_FAILURE() << "cannot read " << file.getFullPathName();
        return {};
    }

    if (sampleRate != nullptr)
        *sampleRate = reader->sampleRate;

    juce::AudioBuffer<float> samples ((int) reader->numChannels, (int) reader->lengthInSamples);
    // The buffer is sized to the whole file, so the read fills every channel and sample.
    reader->read (&samples, 0, samples.getNumSamples(), 0, true, true);
    return samples;
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}
} // namespace velmora::rendertest
