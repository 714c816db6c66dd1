#include "TemporaryHome.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

// Components need a message manager. Most tests draw components without a
// window and run anywhere; the menu and dialog tests open windows and skip
// when there is no display.
int main (int argc, char** argv)
{
    velmora::test::prepareVirtualDisplay();
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    // The preset bar reads and writes the user's preset folder: never the real one.
    testing::AddGlobalTestEnvironment (new velmora::test::SuiteHome ("velmora-editor-suite"));
    return RUN_ALL_TESTS();
}
