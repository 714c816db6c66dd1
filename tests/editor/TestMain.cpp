#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

// Components need a message manager; nothing here opens a window, so the
// component tests run without a display.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
