#include "VirtualDisplay.h"

#include "host/WindowManagerAtoms.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace velmora::test
{
namespace
{
Display* connection = nullptr;

// Tests run in parallel on one display: a window of another test process can
// vanish while the framework walks the window tree, and the server answers
// with BadWindow. JUCE ignores such errors only in standalone apps (a host
// brings its own handler); without one, Xlib's default ends the process.
int ignoreXError (Display*, XErrorEvent* error)
{
    // Other errors would be the code's own: say so, and let the tests judge.
    if (error->error_code != BadWindow)
        std::fprintf (stderr, "X error %d on request %d\n", error->error_code, error->request_code);
    return 0;
}
} // namespace

bool prepareVirtualDisplay()
{
    if (connection != nullptr)
        return true;

    connection = XOpenDisplay (nullptr);
    if (connection == nullptr)
        return false;

    XSetErrorHandler (ignoreXError);

    for (const char* name : velmora::host::windowManagerAtomNames)
        XInternAtom (connection, name, False);
    XSync (connection, False);
    return true;
}

bool hasDisplay()
{
    return connection != nullptr;
}
} // namespace velmora::test
