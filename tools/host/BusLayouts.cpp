/*
 * Builds bus layouts in a fixed order (main input, sidechain input, main output), then checks or
 * applies them on a plug-in instance. Both checks release the plug-in's resources first, so the
 * layout request always reaches an unprepared plug-in. A caller that wants to process afterwards
 * has to prepare it again.
 */
#include "host/BusLayouts.h"

namespace velmora::host
{
juce::AudioProcessor::BusesLayout makeLayout (const juce::AudioChannelSet& mainInput,
                                              const juce::AudioChannelSet& mainOutput,
                                              const juce::AudioChannelSet& sidechain)
{
    juce::AudioProcessor::BusesLayout layout;
    // Input index 0 is the main bus and index 1 the sidechain, so the order of these two adds is
    // what a host addresses.
    layout.inputBuses.add (mainInput);
    layout.inputBuses.add (sidechain);
    layout.outputBuses.add (mainOutput);
    return layout;
}

juce::AudioProcessor::BusesLayout makeLayout (const juce::AudioChannelSet& main,
                                              const juce::AudioChannelSet& sidechain)
{
    return makeLayout (main, main, sidechain);
}

bool acceptsLayout (juce::AudioPluginInstance& plugin, const juce::AudioProcessor::BusesLayout& layout)
{
    plugin.releaseResources();
    return plugin.checkBusesLayoutSupported (layout);
}

bool applyLayout (juce::AudioPluginInstance& plugin, const juce::AudioProcessor::BusesLayout& layout)
{
    plugin.releaseResources();
    // Reading the layout back also rejects a layout the plug-in accepted but did not put in place
    // exactly as asked.
    return plugin.setBusesLayout (layout) && plugin.getBusesLayout() == layout;
}
} // namespace velmora::host
