#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

// Components need a message manager. Component tests draw into images and
// need no display; tests that open windows (menus, dialogs) skip without one.
int main (int argc, char** argv)
{
    velmora::test::prepareVirtualDisplay();
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
