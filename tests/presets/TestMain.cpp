#include "TemporaryHome.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

namespace
{
/** A safety net under the per-test homes: whatever a test forgets, the suite
    as a whole never sees the real home folder. */
class SuiteHome : public testing::Environment
{
public:
    void SetUp() override
    {
        folder = velmora::test::createUniqueTempFolder ("velmora-presets-suite");
        velmora::test::setEnvironment ("HOME", folder.getFullPathName().toStdString());
        velmora::test::setEnvironment ("XDG_CONFIG_HOME", folder.getChildFile ("config").getFullPathName().toStdString());
    }

    void TearDown() override { folder.deleteRecursively(); }

private:
    juce::File folder;
};
} // namespace

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    testing::AddGlobalTestEnvironment (new SuiteHome);
    return RUN_ALL_TESTS();
}
