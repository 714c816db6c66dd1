#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora::host
{
// The latency the plug-in reports right now, asked of its VST3 audio
// processor directly, or -1 when that is not reachable.
//
// JUCE's VST3 host reads the latency before it activates the plug-in, and
// the plug-in only learns its latency on activation; the host hears of the
// new value later, through an asynchronous restart request. A DAW asks again
// after activation, and so does this.
int queryReportedLatency (juce::AudioPluginInstance& plugin);

// queryReportedLatency() stored into the instance's own getLatencySamples().
void refreshLatency (juce::AudioPluginInstance& plugin);
} // namespace velmora::host
