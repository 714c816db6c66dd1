#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// VST3 hosting needs JUCE's message manager on the thread that creates and
// prepares plug-ins; the tests run on this one.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
