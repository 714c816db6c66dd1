// The save dialog and the confirmations, driven as a user would answer them.
#include "PresetBarFixture.h"
#include "Snapshots.h"

#include "presets/FactoryPresets.h"

namespace
{
using velmora::test::answerFrontDialog;
using velmora::test::buttonNamed;
using velmora::test::frontDialog;
using velmora::test::pumpMessages;
using Area = velmora::PresetBrowserComponent::Area;

juce::String messageOf (juce::AlertWindow& dialog)
{
    // The framework keeps the message only in the window's accessible description.
    return dialog.getDescription().fromFirstOccurrenceOf (dialog.getName() + ". ", false, false);
}

class DialogTest : public velmora::test::PresetBarWindowFixture
{
protected:
    /** Clicks SAVE, types the name and presses Save. */
    void saveAs (const juce::String& typed)
    {
        click (Area::save);
        auto* dialog = frontDialog();
        ASSERT_NE (dialog, nullptr);
        // The name check ensures the front modal is the save dialog and not a question left over
        // from an earlier step.
        ASSERT_EQ (dialog->getName(), "Save preset");
        dialog->getTextEditor ("name")->setText (typed);
        answerFrontDialog (1);
    }

    juce::Array<juce::File> presetFiles() const
    {
        // This lists files only, not recursively, with any name, so the tests can prove nothing
        // else was written. A missing folder gives an empty list.
        return presetFolder().findChildFiles (juce::File::findFiles, false, "*");
    }

    /** Opens the preset menu from the name box and picks an item. */
    void pickFromMenu (int itemId)
    {
        click (Area::name);
        auto* menu = juce::Component::getCurrentlyModalComponent();
        ASSERT_NE (menu, nullptr);
        // Menu item IDs are preset index + 1: ID 1 is the factory "Init" (index 0), and
        // kNumFactoryPresets + 1 is the first user row.
        menu->exitModalState (itemId);
        pumpMessages();
    }
};

TEST_F (DialogTest, TheSaveDialogAsksForANameAndSavesTheCleanedName)
{
    auto& bar = makeBar();
    // Selecting preset 2 first lets the name field be checked against factoryPresets[2].name.
    presets().selectPreset (2);
    click (Area::save);

    auto* dialog = frontDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Save preset");
    EXPECT_EQ (messageOf (*dialog), "Preset name (saved to your VELMORA preset folder):");
    EXPECT_EQ (dialog->getAlertType(), juce::MessageBoxIconType::NoIcon);
    EXPECT_EQ (&dialog->getLookAndFeel(), &lookAndFeel) << "dialogs do not inherit the editor's look-and-feel";
    ASSERT_NE (dialog->getTextEditor ("name"), nullptr);
    EXPECT_EQ (dialog->getTextEditorContents ("name"), juce::String (velmora::factoryPresets[2].name));
    // No password character is set, so the typed name is shown as plain text.
    EXPECT_FALSE (dialog->getTextEditor ("name")->getPasswordCharacter() != 0);

    auto* saveButton = buttonNamed (*dialog, "Save");
    auto* cancelButton = buttonNamed (*dialog, "Cancel");
    ASSERT_TRUE (saveButton != nullptr && cancelButton != nullptr);
    // The command IDs are the dialog's results: Save is 1 and Cancel is 0. answerFrontDialog(1)
    // and answerFrontDialog(0) imitate these buttons.
    EXPECT_EQ (saveButton->getCommandID(), 1);
    EXPECT_EQ (cancelButton->getCommandID(), 0);
    EXPECT_TRUE (saveButton->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (cancelButton->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::escapeKey)));

    // Cleaning removes the outer spaces and the inner tab, giving "DeepSub". As the only user
    // preset, it becomes the first user row at index kNumFactoryPresets.
    dialog->getTextEditor ("name")->setText ("  Deep\tSub  ");
    answerFrontDialog (1);

    EXPECT_EQ (frontDialog(), nullptr);
    EXPECT_TRUE (presetFolder().getChildFile ("DeepSub.vpreset").existsAsFile());
    EXPECT_EQ (presets().currentPresetName, "DeepSub");
    EXPECT_EQ (bar.getShownName(), "DeepSub");
    EXPECT_EQ (bar.getCurrentPresetIndex(), velmora::kNumFactoryPresets);
}

TEST_F (DialogTest, PictureOfTheSaveDialogInOurLook)
{
    makeBar();
    presets().selectPreset (4);
    click (Area::save);
    ASSERT_NE (frontDialog(), nullptr);
    EXPECT_TRUE (velmora::test::matchesReference (velmora::test::renderComponent (*frontDialog()), "save-dialog"));
}

TEST_F (DialogTest, AnEmptyNameIsSavedAsUntitled)
{
    makeBar();
    // Three spaces clean down to nothing, and an empty name is saved as "Untitled".
    saveAs ("   ");
    EXPECT_TRUE (presetFolder().getChildFile ("Untitled.vpreset").existsAsFile());
}

TEST_F (DialogTest, ReturnSavesAndEscapeCancels)
{
    makeBar();
    // Escape runs first: if Return saved "Keyed" first, the Escape row would find the file and
    // fail.
    for (const auto& [key, saves] : { std::pair { juce::KeyPress::escapeKey, false }, std::pair { juce::KeyPress::returnKey, true } })
    {
        click (Area::save);
        auto* dialog = frontDialog();
        ASSERT_NE (dialog, nullptr);
        dialog->getTextEditor ("name")->setText ("Keyed");
        ASSERT_NE (dialog->getPeer(), nullptr);
        // The key goes through the window's peer, as a real key press would, so it reaches the
        // shortcuts registered on the buttons.
        dialog->getPeer()->handleKeyPress (juce::KeyPress (key));
        pumpMessages();
        EXPECT_EQ (frontDialog(), nullptr);
        EXPECT_EQ (presetFolder().getChildFile ("Keyed.vpreset").existsAsFile(), saves);
    }
}

TEST_F (DialogTest, CancelSavesNothing)
{
    makeBar();
    click (Area::save);
    frontDialog()->getTextEditor ("name")->setText ("Never");
    answerFrontDialog (0);
    // Cancel leaves no file, and the current preset stays the fresh default.
    EXPECT_TRUE (presetFiles().isEmpty());
    EXPECT_EQ (presets().currentPresetName, "Factory Default");
}

// Each typed name maps onto an existing file in the preset folder, whatever
// the name does with "~", "/" or characters file names cannot hold.
struct OverwriteCase
{
    const char* typed;
    const char* existingFile;
};

// In the last two rows the file name differs from the typed text. The question and the new current
// name still use the text as typed.
const OverwriteCase overwriteCases[] = {
    { "Bass", "Bass.vpreset" },
    { "~Bass", "~Bass.vpreset" },
    { "../x", "_x.vpreset" },
    { "Bass?", "Bass_.vpreset" },
};

TEST_F (DialogTest, AnExistingFileIsReplacedOnlyAfterTheOverwriteConfirmation)
{
    makeBar();
    for (const auto& c : overwriteCases)
    {
        // Each case writes its own file and deletes it at the end, so exactly one file exists
        // whenever the size is checked.
        const auto existing = addUserPreset (c.existingFile, "Old");
        const auto before = existing.loadFileAsString();

        saveAs (c.typed);
        auto* question = frontDialog();
        ASSERT_NE (question, nullptr) << c.typed << " must ask first";
        EXPECT_EQ (question->getName(), "Overwrite preset?");
        EXPECT_EQ (messageOf (*question), "A user preset named \"" + juce::String (c.typed) + "\" already exists.");
        EXPECT_EQ (question->getAlertType(), juce::MessageBoxIconType::QuestionIcon);
        EXPECT_EQ (&question->getLookAndFeel(), &lookAndFeel);
        ASSERT_NE (buttonNamed (*question, "Overwrite"), nullptr);
        EXPECT_EQ (buttonNamed (*question, "Overwrite")->getCommandID(), 1);
        // Cancel on the overwrite question.
        answerFrontDialog (0);
        EXPECT_EQ (existing.loadFileAsString(), before) << c.typed << ": Cancel keeps the file";

        saveAs (c.typed);
        // A fresh save dialog is answered, and Overwrite is then pressed on the question.
        answerFrontDialog (1);
        EXPECT_NE (existing.loadFileAsString(), before) << c.typed << ": Overwrite replaces it";
        EXPECT_EQ (presets().currentPresetName, juce::String (c.typed));
        EXPECT_EQ (presetFiles().size(), 1) << c.typed << ": nothing is written anywhere else";
        ASSERT_TRUE (existing.deleteFile());
    }
}

TEST_F (DialogTest, AFailedSaveNamesThePresetFolderAndChangesNothing)
{
    // A file where the preset folder should be: the folder cannot be made.
    ASSERT_TRUE (presetFolder().getParentDirectory().createDirectory());
    ASSERT_TRUE (presetFolder().replaceWithText ("in the way"));
    makeBar();

    saveAs ("Lost");
    auto* message = frontDialog();
    ASSERT_NE (message, nullptr);
    EXPECT_EQ (message->getName(), "Could not save preset");
    // The message ends with the full preset folder path, after a line break.
    EXPECT_EQ (messageOf (*message), "VELMORA could not write to:\n" + presetFolder().getFullPathName());
    EXPECT_EQ (message->getAlertType(), juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (message->getNumButtons(), 1);
    EXPECT_NE (buttonNamed (*message, "OK"), nullptr);
    EXPECT_EQ (presets().currentPresetName, "Factory Default");

    // The only button, OK, answers with 0.
    answerFrontDialog (0);
    EXPECT_EQ (frontDialog(), nullptr);
}

TEST_F (DialogTest, DeleteAsksAndRemovesTheCurrentUserPresetsFile)
{
    const auto file = addUserPreset ("Gone.vpreset", "Gone");
    auto& bar = makeBar();
    // Item kNumFactoryPresets + 1 is the first user row, which is "Gone".
    pickFromMenu (velmora::kNumFactoryPresets + 1);
    ASSERT_EQ (presets().currentPresetName, "Gone");

    pickFromMenu (velmora::PresetBrowserComponent::deletePresetItemId);
    auto* question = frontDialog();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->getName(), "Delete preset?");
    EXPECT_EQ (messageOf (*question), "Delete the user preset \"Gone\" from disk?");
    EXPECT_EQ (question->getAlertType(), juce::MessageBoxIconType::QuestionIcon);
    EXPECT_EQ (buttonNamed (*question, "Delete")->getCommandID(), 1);
    EXPECT_EQ (buttonNamed (*question, "Cancel")->getCommandID(), 0);

    answerFrontDialog (0);
    EXPECT_TRUE (file.existsAsFile()) << "Cancel keeps it";

    pickFromMenu (velmora::PresetBrowserComponent::deletePresetItemId);
    answerFrontDialog (1);
    EXPECT_FALSE (file.existsAsFile());
    // After deletion the user list is rescanned and empty. The name "Gone" no longer matches any
    // row, so the index is -1.
    EXPECT_TRUE (presets().userPresets.empty());
    EXPECT_EQ (presets().currentPresetName, "Gone") << "the name stays, now resolving to nothing";
    EXPECT_EQ (bar.getCurrentPresetIndex(), -1);
}

TEST_F (DialogTest, DeleteRemovesTheFileTheUserChoseNotAnotherOfTheSameName)
{
    const auto first = addUserPreset ("Twin one.vpreset", "Twin");
    // Two different files hold the same preset name.
    const auto second = addUserPreset ("Twin two.vpreset", "Twin");
    makeBar();

    // Choose the twin that a search by name would not find (it finds the later one).
    const auto& list = presets().userPresets;
    ASSERT_EQ (list.size(), 2u);
    // Menu item kNumFactoryPresets + 1 selects list[0], so chosenFile is the file the user picked.
    const auto chosenFile = list[0].file;
    const auto otherFile = list[1].file;
    pickFromMenu (velmora::kNumFactoryPresets + 1);

    pickFromMenu (velmora::PresetBrowserComponent::deletePresetItemId);
    answerFrontDialog (1);
    EXPECT_FALSE (chosenFile.existsAsFile());
    EXPECT_TRUE (otherFile.existsAsFile());
}

TEST_F (DialogTest, AFactoryPresetSharingAUserPresetsNameCannotDeleteThatFile)
{
    // The user file reuses the factory "Init" name. Picking item 1 makes the factory row current,
    // so delete is refused without any question.
    const auto file = addUserPreset ("Init.vpreset", velmora::factoryPresets[0].name);
    makeBar();
    pickFromMenu (1); // the factory "Init"
    pickFromMenu (velmora::PresetBrowserComponent::deletePresetItemId);
    EXPECT_EQ (frontDialog(), nullptr) << "no question: the current preset is a factory preset";
    EXPECT_TRUE (file.existsAsFile());
}

TEST_F (DialogTest, NothingIsDeletedWhenTheCurrentPresetChangedMeanwhile)
{
    const auto file = addUserPreset ("Kept.vpreset", "Kept");
    auto& bar = makeBar();
    pickFromMenu (velmora::kNumFactoryPresets + 1);
    pickFromMenu (velmora::PresetBrowserComponent::deletePresetItemId);
    ASSERT_NE (frontDialog(), nullptr);

    // The selection changes between the question and the answer. The delete then finds a different
    // current preset and removes nothing.
    presets().selectPreset (3); // say, a host restoring another state
    answerFrontDialog (1);
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (bar.getShownName(), juce::String (velmora::factoryPresets[3].name)) << "the bar still refreshes";
}
} // namespace
