#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace velmora::host
{
/** A DAW's window around a plug-in's own view. It asks the plug-in for its
    editor through the VST3 interface (the plug-in's IPlugView, embedded as
    a child X window of this one), puts it in a top-level window on the
    desktop and follows its size, as a host's plug-in window does when the
    plug-in resizes itself. Closing it (destroying it) closes the view.

    Message thread only; the view only paints and refreshes while the
    message loop runs (runMessageLoop). */
class PluginWindow : public juce::Component
{
public:
    PluginWindow (juce::AudioPluginInstance& plugin, juce::Point<int> screenPosition);
    ~PluginWindow() override;

    /** False when the plug-in gave no editor. */
    bool hasView() const noexcept { return view != nullptr; }

    /** The host's side of the view: its size is the view's size. */
    juce::AudioProcessorEditor* getView() const noexcept { return view.get(); }

    /** What the user asks for by dragging the host window's frame: the
        plug-in's own limits and aspect ratio decide the size it gets. */
    void requestViewSize (int width, int height);

    /** Where the view's pixels are on the screen. */
    juce::Rectangle<int> getViewScreenArea() const;

    void childBoundsChanged (juce::Component*) override;
    void paint (juce::Graphics&) override;

private:
    juce::AudioPluginInstance& plugin;
    std::unique_ptr<juce::AudioProcessorEditor> view;
};

/** Runs the host's message loop for a while: the plug-in's view paints and
    its display refresh, timers and mouse handling run. */
void runMessageLoop (int milliseconds);
} // namespace velmora::host
