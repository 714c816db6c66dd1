// Closing and reopening the view, as users do all day, while the audio
// plays: nothing may pile up and nothing may break.
#include "ViewFixture.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
#include <unistd.h>

#include <fstream>
#include <set>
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

// The resource bases of this process's own connections to the display:
// the host's, the plug-in's (it brings its own copy of the framework) and
// any other of ours. The display is the suite's alone, but counting only
// our own windows keeps the check about what the host and the plug-in made.
std::set<XID> connectionsOfThisProcess (Display* display)
{
    std::set<XID> ours;
    XResClientIdSpec everyClient { None, XRES_CLIENT_ID_PID_MASK };
    long count = 0;
    XResClientIdValue* ids = nullptr;
    // (The library's two queries report success differently: judge them by
    // what they return.)
    XResQueryClientIds (display, 1, &everyClient, &count, &ids);
    if (ids == nullptr)
        return ours;
    for (long i = 0; i < count; ++i)
        if (XResGetClientPid (&ids[i]) == ::getpid())
            ours.insert (ids[i].spec.client);
    XResClientIdsDestroy (count, ids);
    return ours;
}

// A window's owner is told by the high bits of its ID: the connection's
// resource base.
XID resourceMask (Display* display)
{
    int count = 0;
    XResClient* clients = nullptr;
    XResQueryClients (display, &count, &clients);
    if (clients == nullptr)
        return 0;
    const auto mask = count > 0 ? clients[0].resource_mask : 0;
    XFree (clients);
    return mask;
}

// Windows at any depth below `window` that one of `owners` made: a view
// that is not torn down leaves its X window behind.
int windowsBelow (Display* display, Window window, const std::set<XID>& owners, XID mask)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return 0;
    int total = 0;
    for (unsigned int i = 0; i < count; ++i)
        total += (owners.count (children[i] & ~mask) != 0 ? 1 : 0) + windowsBelow (display, children[i], owners, mask);
    if (children != nullptr)
        XFree (children);
    return total;
}

int windowsOfThisProcess()
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return -1;
    int eventBase = 0, errorBase = 0;
    const bool canTell = XResQueryExtension (display, &eventBase, &errorBase);
    EXPECT_TRUE (canTell) << "the display cannot say which client made a window (X-Resource)";
    const auto count = canTell ? windowsBelow (display, DefaultRootWindow (display), connectionsOfThisProcess (display),
                                               resourceMask (display))
                               : -1;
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
    return { residentKilobytes(), openFileDescriptors(), windowsOfThisProcess() };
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

    // And the view still works, its windows counted as ours.
    EXPECT_EQ (openView().getView()->getWidth(), 780);
    EXPECT_GT (usage().windows, after.windows);
}
} // namespace
