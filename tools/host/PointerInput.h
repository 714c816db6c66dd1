#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora::host
{
/** Moves the X server's own pointer and presses its buttons as a user's
    mouse does (the XTEST extension), so the events reach whichever window
    lies under the pointer, a plug-in's embedded view included. Between
    steps the message loop runs, so the windows take each event in turn.
    Message thread only. */
class PointerInput
{
public:
    PointerInput();
    ~PointerInput();

    /** False without a display or without the XTEST extension. */
    bool isAvailable() const noexcept { return display != nullptr; }

    void moveTo (juce::Point<int> screenPosition);
    void click (juce::Point<int> screenPosition);
    void doubleClick (juce::Point<int> screenPosition);

    /** Presses the left button at `from`, moves in small steps to `to` and
        lets go there, as a user drags a corner. */
    void drag (juce::Point<int> from, juce::Point<int> to);

    PointerInput (const PointerInput&) = delete;
    PointerInput& operator= (const PointerInput&) = delete;

private:
    void button (bool down);

    void* display = nullptr; // Display*
};
} // namespace velmora::host
