/*
 * Drives the real pointer through XTEST on a display connection of its own, opened in the
 * constructor and closed in the destructor. Every motion or button event is flushed with XSync and
 * then followed by settleMs of message loop. click, doubleClick and drag are therefore chains of
 * single events, each given time to be handled before the next.
 */
#include "host/PointerInput.h"

#include "host/PluginWindow.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace velmora::host
{
namespace
{
constexpr int settleMs = 30;    // lets the windows take one event
constexpr int dragSteps = 12;

Display* asDisplay (void* display) { return static_cast<Display*> (display); }
} // namespace

PointerInput::PointerInput()
{
    auto* connection = XOpenDisplay (nullptr);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // A connection without XTEST is closed at once, so display ends up either null or a connection
    // that has the extension.
    if (connection != nullptr && ! XTestQueryExtension (connection, &eventBase, &errorBase, &major, &minor))
    {
        XCloseDisplay (connection);
        connection = nullptr;
    }
    display = connection;
}

PointerInput::~PointerInput()
{
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

void PointerInput::moveTo (juce::Point<int> position)
{
    if (display == nullptr)
        return;
    // Screen number -1 means the current screen.
    XTestFakeMotionEvent (asDisplay (display), -1, position.x, position.y, CurrentTime);
    XSync (asDisplay (display), False);
    runMessageLoop (settleMs);
}

void PointerInput::button (bool down)
{
    if (display == nullptr)
        return;
    // Button 1 is the left button.
    XTestFakeButtonEvent (asDisplay (display), 1, down ? True : False, CurrentTime);
    XSync (asDisplay (display), False);
    runMessageLoop (settleMs);
}

void PointerInput::click (juce::Point<int> position)
{
    moveTo (position);
    button (true);
    button (false);
}

void PointerInput::doubleClick (juce::Point<int> position)
{
    // The second press comes one settle period after the first release, at the same point.
    click (position);
    button (true);
    button (false);
}

void PointerInput::drag (juce::Point<int> from, juce::Point<int> to)
{
    moveTo (from);
    button (true);
    for (int step = 1; step <= dragSteps; ++step)
        moveTo (from + (to - from) * step / dragSteps);
    button (false);
}
} // namespace velmora::host
