#include "host/PluginWindow.h"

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

void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace velmora::host
