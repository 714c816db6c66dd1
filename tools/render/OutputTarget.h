#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace velmora::render
{
// A file the render reads, with what to call it in messages.
struct NamedInput
{
    juce::String role; // "the input", "the sidechain"
    juce::File file;
};

// Refuses an output path the render must not replace: anything that exists
// but is not a regular file (a FIFO, a device, a folder), and any file that
// is one of the inputs, however spelled or linked (same device and inode).
// Also refuses a path whose folder does not exist.
juce::Result checkOutputTarget (const juce::File& output, const std::vector<NamedInput>& inputs);
} // namespace velmora::render
