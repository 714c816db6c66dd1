/*
 * Helpers that give each host test the plug-in bundle named by $VELMORA_VST3_BUNDLE, a freshly
 * loaded instance of it, and parameter access by string ID. When loading fails they record the
 * failure with ADD_FAILURE and return null, so the calling test must check the pointer itself. An
 * unknown parameter ID makes parameter throw, and gtest reports that as a failure of the running
 * test.
 */
#include "PluginUnderTest.h"

#include "host/ParameterLookup.h"
#include "host/PluginLoader.h"

#include <gtest/gtest.h>

namespace velmora::hosttest
{
juce::File bundleUnderTest()
{
    const auto path = juce::SystemStats::getEnvironmentVariable ("VELMORA_VST3_BUNDLE", {});
    // An unset or empty variable gives a default-constructed File. loadFreshInstance compares
    // against that value to detect the case.
    return path.isEmpty() ? juce::File() : juce::File (path);
}

std::unique_ptr<juce::AudioPluginInstance> loadFreshInstance()
{
    const auto bundle = bundleUnderTest();

    if (bundle == juce::File())
    {
        ADD_FAILURE() << "VELMORA_VST3_BUNDLE is not set";
        return nullptr;
    }

    juce::String error;
    auto plugin = host::loadPlugin (bundle, error);

    // When loadPlugin returns null, the error text it filled in becomes the failure message. The
    // null pointer is still returned.
    if (plugin == nullptr)
        ADD_FAILURE() << error;

    return plugin;
}

juce::AudioProcessorParameter& parameter (juce::AudioProcessor& plugin, const char* stringId)
{
    auto* found = host::findParameter (plugin, stringId);

    if (found == nullptr)
        throw std::runtime_error (std::string ("the host sees no parameter with ID ") + stringId);

    return *found;
}

void setPlain (juce::AudioProcessor& plugin, const char* stringId, double plainValue)
{
    const auto result = host::setPlainValue (plugin, stringId, plainValue);
    // ASSERT_TRUE returns only from this helper, not from the calling test, so the test keeps
    // running after a refused value.
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
}

juce::String textOf (juce::AudioProcessor& plugin, const char* stringId)
{
    auto& p = parameter (plugin, stringId);
    // Formats the parameter's current normalised value through the plug-in's own text conversion,
    // allowing up to 1024 characters.
    return p.getText (p.getValue(), 1024);
}
} // namespace velmora::hosttest
