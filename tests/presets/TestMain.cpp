/*
 * Runs every test with a JUCE GUI initialiser alive throughout and a SuiteHome as the suite-wide
 * temporary home.
 */
#include "TemporaryHome.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    testing::AddGlobalTestEnvironment (new velmora::test::SuiteHome ("velmora-presets-suite"));
    return RUN_ALL_TESTS();
}
