#pragma once

#include "TemporaryHome.h"
#include "VelmoraAudioProcessor.h"
#include "editor/CustomLookAndFeel.h"
#include "editor/PresetBrowserComponent.h"
#include "presets/FactoryPresets.h"

#include <gtest/gtest.h>

#include <memory>

namespace velmora::test
{
/** A preset bar at its editor size (510 x 28) on a fresh processor, with the
    editor's look-and-feel, in a temporary home so no test sees the real
    preset folder. The bar is built by makeBar(), after the test has put its
    preset files in place. */
class PresetBarFixture : public TemporaryHome
{
protected:
    void TearDown() override;

    PresetBrowserComponent& makeBar();

    /** A mouse release over the centre of a box (or at a point). */
    void click (PresetBrowserComponent::Area area, bool dragged = false);
    void releaseAt (juce::Point<float> position, bool dragged = false);
    void moveTo (juce::Point<float> position);
    void leave();

    /** Writes a user preset file holding `name` with the default values. */
    juce::File addUserPreset (const juce::String& fileName, const std::string& presetName);

    PresetManager& presets() { return processor.presetManager; }

    VelmoraAudioProcessor processor;
    CustomLookAndFeel lookAndFeel;
    std::unique_ptr<PresetBrowserComponent> bar;
};

/** For tests that open menus and dialogs: these are real windows, so the
    test is skipped (with a reason) when there is no X display. */
class PresetBarWindowFixture : public PresetBarFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
};

/** Delivers every pending message: modal answers, async updates, clicks. */
void pumpMessages();

/** The front modal window as an alert window, or null. */
juce::AlertWindow* frontDialog();

/** The text button of that caption among the window's children, or null. */
juce::TextButton* buttonNamed (juce::Component& window, const juce::String& caption);

/** The front dialog answered with `result`, as its buttons do, and delivered. */
void answerFrontDialog (int result);
} // namespace velmora::test
