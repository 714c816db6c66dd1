#pragma once

#include <juce_core/juce_core.h>

namespace velmora::render
{
// The bundle the tool loads when no --plugin is given, and why.
struct BundleChoice
{
    juce::File bundle;   // none when nothing was found
    juce::String origin; // "installed", "built beside this tool"
};

// The installed ~/.vst3/Velmora.vst3 when there is one, else the bundle of
// the build this tool belongs to, found from the tool's own location (so a
// moved or copied build tree finds its own bundle, never another one).
BundleChoice findDefaultBundle();

// The same choice for a given home folder and tool location.
BundleChoice findDefaultBundle (const juce::File& home, const juce::File& executable);
} // namespace velmora::render
