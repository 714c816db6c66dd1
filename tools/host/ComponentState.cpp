/*
 * Moves the component part of a plug-in's state in and out of the XML wrapper that JUCE's VST3
 * host puts around it. The getter unwraps the base64 text of the IComponent child. The setter
 * builds a wrapper holding that child and hands it to the plug-in. The two XML helpers read and
 * write the plug-in's own document inside those bytes, using the framework's binary XML format.
 */
#include "host/ComponentState.h"

namespace velmora::host
{
namespace
{
    // JUCE's VST3 host keeps each part of the plug-in's state as base64 text
    // in one child of a "VST3PluginState" element.
    constexpr const char* hostStateTag = "VST3PluginState";
    constexpr const char* componentTag = "IComponent";
} // namespace

juce::MemoryBlock getComponentState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);

    juce::MemoryBlock component;

    // An unreadable wrapper or a missing IComponent child both give an empty block rather than a
    // failure.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* child = xml->getChildByName (componentTag))
            component.fromBase64Encoding (child->getAllSubText());

    return component;
}

void setComponentState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& componentState)
{
    // The wrapper built here carries the IComponent child alone.
    juce::XmlElement hostState (hostStateTag);
    hostState.createNewChildElement (componentTag)->addTextElement (componentState.toBase64Encoding());

    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary (hostState, wrapped);
    plugin.setStateInformation (wrapped.getData(), (int) wrapped.getSize());
}

std::unique_ptr<juce::XmlElement> decodeStateXml (const juce::MemoryBlock& componentState)
{
    return juce::AudioProcessor::getXmlFromBinary (componentState.getData(), (int) componentState.getSize());
}

juce::MemoryBlock encodeStateXml (const juce::XmlElement& xml)
{
    juce::MemoryBlock bytes;
    juce::AudioProcessor::copyXmlToBinary (xml, bytes);
    return bytes;
}
} // namespace velmora::host
