// Closing and reopening the view, as users do all day, while the audio
// plays: nothing may pile up and nothing may break.
#include "ViewFixture.h"

#include <X11/Xlib.h>

#include <fstream>
#include <string>

namespace
{
using velmora::test::ViewFixture;

long residentKilobytes()
{
    std::ifstream status ("/proc/self/status");
    for (std::string line; std::getline (status, line);)
        if (line.rfind ("VmRSS:", 0) == 0)
            return std::stol (line.substr (6));
    return -1;
}

int openFileDescriptors()
{
    return juce::File ("/proc/self/fd").getNumberOfChildFiles (juce::File::findFilesAndDirectories);
}

// Every window on the display, at any depth: a view that is not torn down
// leaves its X window behind.
int windowsBelow (Display* display, Window window)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return 0;
    int total = static_cast<int> (count);
    for (unsigned int i = 0; i < count; ++i)
        total += windowsBelow (display, children[i]);
    if (children != nullptr)
        XFree (children);
    return total;
}

int windowsOnTheDisplay()
{
    auto* display = XOpenDisplay (nullptr);
    const auto count = windowsBelow (display, DefaultRootWindow (display));
    XCloseDisplay (display);
    return count;
}

struct Usage
{
    long kilobytes;
    int files, windows;
};

Usage usage()
{
    return { residentKilobytes(), openFileDescriptors(), windowsOnTheDisplay() };
}

using ViewLifetime = ViewFixture;

TEST_F (ViewLifetime, OpeningAndClosingTheViewManyTimesLeavesNothingBehind)
{
    playDemo();
    const auto cycle = [this]
    {
        openView (nullptr, 100); // a few refreshes while the frames pour in
        ASSERT_TRUE (window->hasView());
        closeView();
    };

    // The first views fill what lives on (typefaces, glyph and image
    // caches): here resident memory levels out after about 40 of them, at
    // some 2 MB above the first, and stays there for hundreds more.
    for (int i = 0; i < 60; ++i)
        cycle();
    const auto before = usage();

    constexpr int cycles = 40;
    for (int i = 0; i < cycles; ++i)
        cycle();
    const auto after = usage();

    EXPECT_EQ (after.windows, before.windows);
    EXPECT_EQ (after.files, before.files);
    // A view left behind would hold far more than this per cycle.
    EXPECT_LT (after.kilobytes - before.kilobytes, 512) << "resident memory grew from " << before.kilobytes
                                                         << " kB to " << after.kilobytes << " kB";

    // And the view still works.
    EXPECT_EQ (openView().getView()->getWidth(), 780);
}
} // namespace
