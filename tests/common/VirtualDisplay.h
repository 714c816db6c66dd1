#pragma once

namespace velmora::test
{
/** Makes the X display named by $DISPLAY fit for windows, and tells whether
    there is one.

    A bare virtual display (Xvfb, no window manager) lacks the window-manager
    atoms that JUCE's window code names without creating them; JUCE 7 then
    sends the server an invalid atom and Xlib ends the process. This creates
    those atoms and keeps its connection open for the life of the process so
    the server cannot reset and drop them. It also ignores X errors, as JUCE's
    own standalone apps do: parallel test processes share the display and one
    may close a window while another walks the window tree. Call it before
    JUCE opens its own connection. Returns false when no display can be opened: tests that need
    windows then skip. */
bool prepareVirtualDisplay();

/** True once prepareVirtualDisplay() found a display. */
bool hasDisplay();
} // namespace velmora::test
