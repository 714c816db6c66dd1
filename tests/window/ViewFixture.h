#pragma once

#include "Snapshots.h"

#include "TemporaryHome.h"
#include "host/PluginWindow.h"
#include "host/RealTimePlayer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <memory>

namespace velmora::test
{
/** The built bundle loaded as a DAW loads it, with its own view opened in a
    host window on this suite's private X display, in a temporary home (the
    plug-in keeps its window width there). */
class ViewFixture : public TemporaryHome
{
protected:
    static constexpr int sampleRate = 48000;
    static constexpr int blockSize = 512;

    void SetUp() override;
    void TearDown() override;

    /** Opens the view of `instance` (the test's plug-in by default) and runs
        the message loop for `paintMs` (by then it has painted). */
    host::PluginWindow& openView (juce::AudioPluginInstance* instance = nullptr, int paintMs = 400);
    void closeView();

    /** Routes a mono sidechain, prepares for live playing and plays the
        demo bass (main) and kick (sidechain) on an audio thread. */
    void playDemo();

    /** The view on the screen, and a part of it given in the window's own
        780 x 656 units (scaled as the window is). */
    juce::Image captureView() const;

    /** A screenshot once the view has stopped changing outside `moving`
        (areas that animate on their own): on a busy machine the first
        paints can come late. */
    juce::Image captureSettledView (const juce::RectangleList<int>& moving) const;
    juce::Rectangle<int> inView (juce::Rectangle<float> surfaceArea) const;
    juce::Point<int> onScreen (juce::Point<float> surfacePoint) const;

    /** What the plug-in left in its width file. */
    juce::String widthFileText() const;

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<host::PluginWindow> window;

private:
    juce::AudioBuffer<float> bass, kick;
    std::unique_ptr<host::RealTimePlayer> player;
};

} // namespace velmora::test
