#include "host/PluginWindow.h"

// The framework's own dispatch step: with `false` it waits in poll() for the
// next message or window event, as a DAW's idle message loop does. (The
// framework's timed loop instead wakes every millisecond to look.)
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace velmora::host
{
PluginWindow::PluginWindow (juce::AudioPluginInstance& pluginToShow, juce::Point<int> screenPosition)
    : plugin (pluginToShow)
{
    setOpaque (true);
    view.reset (plugin.createEditorIfNeeded());
    if (view == nullptr)
        return;

    // The view attaches its native window once it is visible inside a window
    // on the desktop; its size comes from the plug-in.
    setTopLeftPosition (screenPosition);
    addToDesktop (0);
    addAndMakeVisible (*view);
    setSize (view->getWidth(), view->getHeight());
    setVisible (true);
}

PluginWindow::~PluginWindow()
{
    // The host's editor tells the plug-in it is going (editorBeingDeleted)
    // and detaches the plug-in's view.
    view.reset();
    removeFromDesktop();
}

void PluginWindow::requestViewSize (int width, int height)
{
    if (view != nullptr)
        view->setSize (width, height);
}

juce::Rectangle<int> PluginWindow::getViewScreenArea() const
{
    return view != nullptr ? view->getScreenBounds() : juce::Rectangle<int>();
}

void PluginWindow::childBoundsChanged (juce::Component* child)
{
    if (child == view.get() && child != nullptr)
        setSize (child->getWidth(), child->getHeight());
}

void PluginWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

namespace
{
// Wakes the waiting loop often enough to notice the end of its time.
struct Heartbeat : juce::Timer
{
    Heartbeat() { startTimer (20); }
    void timerCallback() override {}
};
} // namespace

void runMessageLoop (int milliseconds)
{
    const Heartbeat heartbeat;
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
    while (juce::Time::getMillisecondCounterHiRes() < end)
        juce::dispatchNextMessageOnSystemQueue (false);
}
} // namespace velmora::host
