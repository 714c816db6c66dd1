#include "VirtualDisplay.h"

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

    const char* names[] = { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                            "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                            "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO" };
    for (const char* name : names)
        XInternAtom (connection, name, False);
    XSync (connection, False);
    return true;
}

bool hasDisplay()
{
    return connection != nullptr;
}
} // namespace velmora::test
