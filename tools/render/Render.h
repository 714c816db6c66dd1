#pragma once

#include "render/RenderOptions.h"

namespace velmora::render
{
// What a successful render tells the user.
struct RenderReport
{
    juce::String summary;       // one line: the file, its length, rate, latency, peak, plug-in
    juce::StringArray warnings; // e.g. samples clipped by fixed-point output
};

// Checks the files, loads the plug-in, streams the input (or the demo)
// through it and writes the output file, showing progress on a terminal.
juce::Result renderToFile (const RenderOptions& options, RenderReport& report);

// From now on SIGINT and SIGTERM end a running render cleanly: it stops
// after the current block and leaves no output behind.
void stopRendersOnInterrupt();
} // namespace velmora::render
