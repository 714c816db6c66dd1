/*
 * Test support for the preset bar. A fixture builds the bar on a fresh processor's preset manager
 * with the editor's look-and-feel, then sends it synthetic mouse events aimed at its hit areas. It
 * writes user preset files into the temporary preset folder and runs the framework's message queue
 * by hand, so that modal dialogs and async updates finish inside a test. makeBar must run before
 * click, releaseAt, moveTo or leave, because each of them dereferences bar. The free helpers find
 * the front modal alert window, find its buttons by caption, and answer it as a button press
 * would.
 */
#include "PresetBarFixture.h"
#include "VirtualDisplay.h"

#include "PresetTestSupport.h"

#include <cstdlib>

// The framework's own message-loop step (declared in its Linux messaging
// code); the project builds without modal loops, so tests drive the queue here.
namespace juce
{
// Called with true, it returns instead of waiting when nothing is pending, and that false result
// ends the loop in pumpMessages.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace velmora::test
{
void PresetBarFixture::TearDown()
{
    // The bar is destroyed before pumping, so whatever it leaves queued is delivered while the
    // processor and look-and-feel members still exist and before the temporary home is removed.
    bar.reset();
    pumpMessages();
    TemporaryHome::TearDown();
}

PresetBrowserComponent& PresetBarFixture::makeBar()
{
    // The bar is built on presets(), so it shares the PresetManager the tests inspect.
    // Construction rescans user presets, so preset files must be written before this call.
    bar = std::make_unique<PresetBrowserComponent> (presets());
    bar->setLookAndFeel (&lookAndFeel);
    // The expected box layout depends on this size: the save box ends exactly at 510.
    bar->setSize (510, 28);
    return *bar;
}

void PresetBarFixture::click (PresetBrowserComponent::Area area, bool dragged)
{
    // No mouseDown is sent, so the bar must act on the release alone. For example, the save box
    // (458, 0, 52, 28) is released at its centre (484, 14).
    releaseAt (bar->getAreaBounds (area).getCentre(), dragged);
}

namespace
{
juce::MouseEvent eventAt (juce::Component& component, juce::Point<float> position, bool dragged)
{
    // The event has no modifiers, all five pressure and tilt values set to zero, and a click count
    // of one. The mouse-down position and time match the event's own, and the bar is both the
    // event component and the originator.
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                             0.0f, &component, &component, now, position, now, 1, dragged);
}
} // namespace

void PresetBarFixture::releaseAt (juce::Point<float> position, bool dragged)
{
    // Passing dragged = true lets tests check that a release ending a drag changes nothing.
    bar->mouseUp (eventAt (*bar, position, dragged));
}

void PresetBarFixture::moveTo (juce::Point<float> position)
{
    bar->mouseMove (eventAt (*bar, position, false));
}

void PresetBarFixture::leave()
{
    // x = 600 lies beyond the bar's 510 px width, so the exit happens outside every box.
    bar->mouseExit (eventAt (*bar, { 600.0f, 14.0f }, false));
}

juce::File PresetBarFixture::addUserPreset (const juce::String& fileName, const std::string& presetName)
{
    // Joined by hand: getChildFile would send a name starting with "~" home.
    const auto folder = presetFolder();
    // EXPECT rather than ASSERT: a failure is recorded, but the write below is still attempted.
    EXPECT_TRUE (folder.createDirectory());
    const juce::File file (folder.getFullPathName() + "/" + fileName);
    const auto text = presetText (presetName);
    EXPECT_TRUE (file.replaceWithData (text.data(), text.size()));
    return file;
}

void PresetBarWindowFixture::SetUp()
{
    if (! velmora::test::hasDisplay())
        GTEST_SKIP() << "menus and dialogs are real windows: this test needs an X display";
    // The inherited SetUp runs only when there is a display, so a skipped test makes no temporary
    // home.
    PresetBarFixture::SetUp();
}

void PresetBarWindowFixture::TearDown()
{
    // This mirrors SetUp: without a display the base SetUp never ran, so its TearDown is skipped
    // as well.
    if (velmora::test::hasDisplay())
        PresetBarFixture::TearDown();
}

void pumpMessages()
{
    // Bounded: a test that keeps posting messages must not hang the suite.
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

juce::AlertWindow* frontDialog()
{
    // The cast gives null when nothing is modal and also when the modal component is not an alert
    // window, such as an open popup menu.
    return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
}

juce::TextButton* buttonNamed (juce::Component& window, const juce::String& caption)
{
    // Only direct children are searched, and the first text button with that caption is returned.
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == caption)
            return button;
    return nullptr;
}

void answerFrontDialog (int result)
{
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_NE (frontDialog(), nullptr);
    // The result matches the command ID of the button being imitated (1 for Save, Overwrite or
    // Delete, 0 for Cancel). The pump then delivers what the answer triggers, so its effect is
    // visible when this returns.
    frontDialog()->exitModalState (result);
    pumpMessages();
}
} // namespace velmora::test
