/*
 * Reads the latency straight from the plug-in's VST3 IAudioProcessor and copies it into the JUCE
 * instance. The extensions visitor is the route to the raw component. When the visitor is not
 * called as a VST3 client, or the component or interface is missing, it keeps its -1 and
 * refreshLatency leaves the instance's value alone.
 */
#include "host/PluginLatency.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

namespace velmora::host
{
namespace
{
    struct LatencyVisitor final : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override
        {
            auto* component = client.getIComponentPtr();

            if (component == nullptr)
                return;

            Steinberg::Vst::IAudioProcessor* processor = nullptr;

            // A successful query hands back a reference, which is released once the latency has
            // been read.
            if (component->queryInterface (Steinberg::Vst::IAudioProcessor_iid, reinterpret_cast<void**> (&processor))
                    != Steinberg::kResultOk
                || processor == nullptr)
                return;

            latency = (int) processor->getLatencySamples();
            processor->release();
        }

        int latency = -1;
    };
} // namespace

int queryReportedLatency (juce::AudioPluginInstance& plugin)
{
    LatencyVisitor visitor;
    plugin.getExtensions (visitor);
    return visitor.latency;
}

void refreshLatency (juce::AudioPluginInstance& plugin)
{
    if (const auto latency = queryReportedLatency (plugin); latency >= 0)
        plugin.setLatencySamples (latency);
}
} // namespace velmora::host
