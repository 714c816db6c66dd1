#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace velmora::host
{
// One class as the module's own factory reports it. JUCE's hosting hides
// the raw class IDs and the controller class, so these come straight from
// GetPluginFactory.
struct FactoryClass
{
    // The four 32-bit words of the VST3 FUID, in the SDK's order.
    std::array<juce::uint32, 4> classIdWords {};
    juce::String category;
    juce::String name;
    juce::int32 cardinality = 0;

    // From the extended class info, when the factory offers it.
    bool hasExtendedInfo = false;
    juce::uint32 classFlags = 0;
    juce::String subCategories;
    juce::String vendor;
    juce::String version;
    juce::String sdkVersion;
};

struct FactoryReport
{
    juce::String vendor;
    juce::String url;
    juce::String email;
    juce::int32 flags = 0;
    std::vector<FactoryClass> classes;
};

// The shared library inside a bundle for this machine.
juce::File moduleBinaryInBundle (const juce::File& bundle);

// Opens the module (running its Linux entry point as a host must), reads the
// factory and class information, and closes it again.
juce::Result readFactory (const juce::File& bundle, FactoryReport& report);

// The FUID words of a class ID written as the SDK's INLINE_UID would.
std::array<juce::uint32, 4> classIdWordsFromBytes (const juce::uint8 (&bytes)[16]);
} // namespace velmora::host
