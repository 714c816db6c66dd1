#pragma once

#include "render/RenderOptions.h"

namespace velmora::render
{
// Loads the plug-in, renders the input (or the demo) through it and writes
// the output file. On success `summary` holds the one-line report.
juce::Result renderToFile (const RenderOptions& options, juce::String& summary);
} // namespace velmora::render
