#pragma once

// The window-manager atoms that JUCE 7's X11 code names without creating
// them. On a bare virtual display (Xvfb, no window manager) nobody else
// creates them, JUCE then sends the server an invalid atom and Xlib ends the
// process; whoever prepares such a display interns these first.
namespace velmora::host
{
inline constexpr const char* windowManagerAtomNames[] = {
    "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE",
    "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_COMBO"
};
} // namespace velmora::host
