// What a host learns about the plug-in before and right after creating it.
#include "PluginUnderTest.h"

#include "host/FactoryClasses.h"
#include "host/PluginLoader.h"

#include <gtest/gtest.h>

namespace velmora::hosttest
{
namespace
{
    // Packs four characters into one word, first character in the top byte. For "ABCD" that gives
    // 0x41424344. The unsigned char casts keep bytes of 0x80 and above from sign-extending.
    constexpr juce::uint32 fourCharCode (const char (&code)[5])
    {
        return ((juce::uint32) (unsigned char) code[0] << 24) | ((juce::uint32) (unsigned char) code[1] << 16)
             | ((juce::uint32) (unsigned char) code[2] << 8) | (juce::uint32) (unsigned char) code[3];
    }

    // Saved projects find their instances by these IDs.
    const std::array<juce::uint32, 4> componentClassId { 0xABCDEF01u, 0x9182FAEBu, fourCharCode ("Mrwf"), fourCharCode ("Vmra") };
    // Differs from the component ID only in its second word.
    const std::array<juce::uint32, 4> controllerClassId { 0xABCDEF01u, 0x1234ABCDu, fourCharCode ("Mrwf"), fourCharCode ("Vmra") };
} // namespace

TEST (Identity, DescriptionShowsNameManufacturerVersionAndCategory)
{
    host::PluginLoader loader;
    juce::PluginDescription description;
    // Fills description from the bundle; failure text comes back in result.
    const auto result = loader.describe (bundleUnderTest(), description);
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

    EXPECT_EQ (description.name, "VELMORA");
    EXPECT_EQ (description.manufacturerName, "Marrowfen");
    EXPECT_EQ (description.version, "2.0.0");
    EXPECT_EQ (description.category, "Fx|Spatial");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);
}

TEST (Identity, FreshInstanceAnswersTheHostsQuestions)
{
    auto plugin = loadFreshInstance();
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getName(), "VELMORA");
    // The instance must report a 0.05-second tail.
    EXPECT_DOUBLE_EQ (plugin->getTailLengthSeconds(), 0.05);
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_TRUE (plugin->hasEditor());
}

TEST (Identity, FactoryReportsComponentAndControllerClasses)
{
    host::FactoryReport report;
    const auto result = host::readFactory (bundleUnderTest(), report);
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

    EXPECT_EQ (report.vendor, "Marrowfen");
    EXPECT_EQ (report.url, "");
    EXPECT_EQ (report.email, "");
    EXPECT_EQ (report.flags, 16); // Unicode class information

    // Order matters: the component class comes first, then the controller.
    ASSERT_EQ (report.classes.size(), 2u);
    EXPECT_EQ (report.classes[0].classIdWords, componentClassId);
    EXPECT_EQ (report.classes[0].category, "Audio Module Class");
    EXPECT_EQ (report.classes[1].classIdWords, controllerClassId);
    EXPECT_EQ (report.classes[1].category, "Component Controller Class");

    for (const auto& info : report.classes)
    {
        SCOPED_TRACE (info.category);
        EXPECT_EQ (info.name, "VELMORA");
        EXPECT_EQ (info.cardinality, 0x7FFFFFFF); // many instances
        ASSERT_TRUE (info.hasExtendedInfo);
        EXPECT_EQ (info.classFlags, 0u);
        EXPECT_EQ (info.subCategories, "Fx|Spatial");
        EXPECT_EQ (info.vendor, "Marrowfen");
        EXPECT_EQ (info.version, "2.0.0");
        // The SDK version is the one JUCE ships, not ours to choose.
        EXPECT_TRUE (info.sdkVersion.startsWith ("VST 3.")) << info.sdkVersion;
    }
}
} // namespace velmora::hosttest
