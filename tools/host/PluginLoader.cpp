/*
 * Wraps juce::VST3PluginFormat in two steps. describe scans a bundle and keeps its first plug-in
 * description, and createInstance turns a description into an instance. Each step turns a failure
 * into a readable message. loadPlugin chains both steps with a temporary loader and stops at the
 * first error.
 */
#include "host/PluginLoader.h"

namespace velmora::host
{
juce::Result PluginLoader::describe (const juce::File& bundle, juce::PluginDescription& description)
{
    if (! bundle.exists())
        return juce::Result::fail ("plug-in bundle not found: " + bundle.getFullPathName());

    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());

    if (found.isEmpty())
        return juce::Result::fail ("no VST3 plug-in could be loaded from " + bundle.getFullPathName());

    // Only the first description is kept, so further classes the bundle reports are ignored.
    description = *found.getFirst();
    return juce::Result::ok();
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::createInstance (const juce::PluginDescription& description,
                                                                         juce::String& error)
{
    // VST3 instances are created synchronously on the message thread. The
    // rate and block size given here are placeholders: prepareToPlay sets
    // the real ones.
    juce::String message;
    auto created = format.createInstanceFromDescription (description, 44100.0, 512, message);

    if (created == nullptr)
    {
        // The format's own message is appended after a colon only when it has one.
        error = "could not create the plug-in instance" + (message.isEmpty() ? juce::String() : ": " + message);
        return nullptr;
    }

    return created;
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::File& bundle, juce::String& error)
{
    PluginLoader loader;
    juce::PluginDescription description;

    // describe's message is passed on unchanged; on this path createInstance fills error itself.
    if (auto result = loader.describe (bundle, description); result.failed())
    {
        error = result.getErrorMessage();
        return nullptr;
    }

    return loader.createInstance (description, error);
}
} // namespace velmora::host
