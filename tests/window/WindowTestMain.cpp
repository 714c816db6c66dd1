#include "TemporaryHome.h"
#include "host/PrivateXServer.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <optional>

// The suite opens the plug-in's view in real windows and reads the screen
// back, so it runs on an X display of its own: windows of tests running
// beside it can never cover what it captures. The plug-in keeps its window
// width in the user's folder: the suite's home is a temporary one.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    std::optional<velmora::host::PrivateXServer> display;
    if (! testing::GTEST_FLAG (list_tests))
    {
        display.emplace (2048, 1600);
        if (! display->isRunning())
        {
            std::cerr << "The window tests need a virtual X display: " << display->getError() << "\n";
            return 1;
        }
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    testing::AddGlobalTestEnvironment (new velmora::test::SuiteHome ("velmora-window-suite"));
    return RUN_ALL_TESTS();
}
