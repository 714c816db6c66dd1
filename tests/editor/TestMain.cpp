#include "TemporaryHome.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>

namespace
{
// The window tests run on a bare virtual display with no window manager, so
// the window-manager atoms the framework sets on new windows do not exist and
// the X server rejects those requests. The framework ignores such errors only
// in standalone apps (a host brings its own handler); do the same here rather
// than let Xlib's default handler end the process.
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

// Components need a message manager. Most tests draw components without a
// window and run anywhere; the menu and dialog tests open windows and skip
// when there is no display.
int main (int argc, char** argv)
{
    XSetErrorHandler (ignoreXError);
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    // The preset bar reads and writes the user's preset folder: never the real one.
    testing::AddGlobalTestEnvironment (new velmora::test::SuiteHome ("velmora-editor-suite"));
    return RUN_ALL_TESTS();
}
