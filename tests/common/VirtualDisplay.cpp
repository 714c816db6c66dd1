#include "VirtualDisplay.h"

#include "host/WindowManagerAtoms.h"

#include <X11/Xlib.h>

namespace velmora::test
{
namespace
{
Display* connection = nullptr;
}

bool prepareVirtualDisplay()
{
    if (connection != nullptr)
        return true;

    connection = XOpenDisplay (nullptr);
    if (connection == nullptr)
        return false;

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
