// Menus and dialogs still open when the editor closes: the bar closes them,
// and an answer that comes later finds no bar and does nothing.
#include "PresetBarFixture.h"

namespace
{
using velmora::test::frontDialog;
using velmora::test::pumpMessages;
using Area = velmora::PresetBrowserComponent::Area;

// This uses the window fixture because each case opens a real menu or dialog window.
class LifetimeTest : public velmora::test::PresetBarWindowFixture
{
protected:
    /** Closes the editor's bar, then checks that nothing it opened is left. */
    void closeBarWith (juce::Component* openWindow)
    {
        ASSERT_NE (openWindow, nullptr);
        // A SafePointer becomes null when its component is deleted, so the window can be checked
        // after the bar is gone without touching freed memory.
        juce::Component::SafePointer<juce::Component> window (openWindow);
        bar.reset();

        // Zero modal components straight after the reset shows the bar dismissed everything while
        // it was being destroyed, not later.
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
        EXPECT_TRUE (window == nullptr || ! window->isVisible()) << "the window is closed at once";
        pumpMessages();
        EXPECT_EQ (window, nullptr) << "and gone once the messages are delivered";
    }
};

TEST_F (LifetimeTest, AnOpenSaveDialogClosesWithTheBarAndSavesNothing)
{
    makeBar();
    click (Area::save);
    auto* dialog = frontDialog();
    ASSERT_NE (dialog, nullptr);
    dialog->getTextEditor ("name")->setText ("Orphan");
    dialog->exitModalState (1); // "Save" pressed in the same instant the editor closes
    // The Save answer is already set before the bar goes, so this checks that the answer cannot
    // reach the save.
    closeBarWith (dialog);
    // The preset folder was never created, so no save ran at all.
    EXPECT_FALSE (presetFolder().exists());
}

TEST_F (LifetimeTest, AnOpenOverwriteQuestionClosesWithTheBarAndReplacesNothing)
{
    const auto existing = addUserPreset ("Bass.vpreset", "Old");
    const auto before = existing.loadFileAsString();
    makeBar();
    click (Area::save);
    frontDialog()->getTextEditor ("name")->setText ("Bass");
    // Because Bass.vpreset already exists, answering Save opens the overwrite question instead of
    // writing.
    velmora::test::answerFrontDialog (1);

    auto* question = frontDialog();
    ASSERT_NE (question, nullptr);
    question->exitModalState (1);
    closeBarWith (question);
    EXPECT_EQ (existing.loadFileAsString(), before);
}

TEST_F (LifetimeTest, AnOpenDeleteQuestionClosesWithTheBarAndDeletesNothing)
{
    const auto file = addUserPreset ("Stay.vpreset", "Stay");
    makeBar();
    // Index kNumFactoryPresets is the first user row, here "Stay", the only user preset. The
    // delete item needs a user preset to be current.
    presets().selectPreset (velmora::kNumFactoryPresets);

    click (Area::name);
    // Ending the menu with the delete item's ID stands in for choosing it; pumping then opens the
    // delete question.
    juce::Component::getCurrentlyModalComponent()->exitModalState (velmora::PresetBrowserComponent::deletePresetItemId);
    pumpMessages();
    auto* question = frontDialog();
    ASSERT_NE (question, nullptr);
    question->exitModalState (1);
    closeBarWith (question);
    EXPECT_TRUE (file.existsAsFile());
}

TEST_F (LifetimeTest, AnOpenMenuClosesWithTheBarAndItsChoiceIsIgnored)
{
    makeBar();
    click (Area::name);
    auto* menu = juce::Component::getCurrentlyModalComponent();
    ASSERT_NE (menu, nullptr);
    closeBarWith (menu);
    // "Factory Default" is the fresh processor's current name, so no menu choice was applied.
    EXPECT_EQ (presets().currentPresetName, "Factory Default");
}

TEST_F (LifetimeTest, AFailureMessageClosesWithTheBar)
{
    ASSERT_TRUE (presetFolder().getParentDirectory().createDirectory());
    // A plain file sitting at the preset folder's path makes the save fail, which leaves a failure
    // message open.
    ASSERT_TRUE (presetFolder().replaceWithText ("in the way"));
    makeBar();
    bar->savePreset ("Lost");
    closeBarWith (frontDialog());
}
} // namespace
