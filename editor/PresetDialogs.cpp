/*
 * Builds the preset bar's alert windows without showing them, each through makeWindow, so the
 * look-and-feel is in place before any button or text editor is added. The overwrite and delete
 * prompts share makeConfirmation: the confirm button returns 1 and Cancel returns 0, and each also
 * answers to its first letter. The save dialog uses the same 1 and 0 codes, and the caller reads
 * the typed name from its text editor "name". The failure message has one OK, which returns 0.
 */
#include "editor/PresetDialogs.h"

namespace velmora::presetDialogs
{
namespace
{
// The look-and-feel goes on before anything is added: buttons and text
// editors are measured and styled by the window's look-and-feel as they are added.
std::unique_ptr<juce::AlertWindow> makeWindow (const juce::String& title, const juce::String& message,
                                               juce::MessageBoxIconType icon, juce::LookAndFeel& lookAndFeel,
                                               juce::Component* associated)
{
    auto window = std::make_unique<juce::AlertWindow> (title, message, icon, associated);
    // The window only points at this look-and-feel and does not own it, so the caller's
    // look-and-feel must outlive every window made here.
    window->setLookAndFeel (&lookAndFeel);
    return window;
}

juce::KeyPress firstLetterOf (const juce::String& text)
{
    // The shortcut is the lower-cased first character with no modifiers, so "Overwrite" gives 'o',
    // "Delete" gives 'd' and "Cancel" gives 'c'.
    return juce::KeyPress (static_cast<int> (juce::CharacterFunctions::toLowerCase (text[0])), 0, 0);
}

// The framework's own two-button boxes: Return or the first letter confirms,
// Escape or the first letter of "Cancel" cancels.
std::unique_ptr<juce::AlertWindow> makeConfirmation (const juce::String& title, const juce::String& message,
                                                     const juce::String& confirmText, juce::LookAndFeel& lookAndFeel,
                                                     juce::Component* associated)
{
    auto window = makeWindow (title, message, juce::MessageBoxIconType::QuestionIcon, lookAndFeel, associated);
    const juce::String cancelText ("Cancel");
    // With confirm as 1 and Cancel as 0, the caller tells the two apart by the result code alone,
    // whichever key or button closed the window.
    window->addButton (confirmText, 1, juce::KeyPress (juce::KeyPress::returnKey), firstLetterOf (confirmText));
    window->addButton (cancelText, 0, juce::KeyPress (juce::KeyPress::escapeKey), firstLetterOf (cancelText));
    return window;
}

juce::String quoted (const juce::String& text)
{
    return "\"" + text + "\"";
}
} // namespace

std::unique_ptr<juce::AlertWindow> makeSaveDialog (const juce::String& initialName, juce::LookAndFeel& lookAndFeel,
                                                   juce::Component* associated)
{
    auto window = makeWindow ("Save preset", "Preset name (saved to your VELMORA preset folder):",
                              juce::MessageBoxIconType::NoIcon, lookAndFeel, associated);
    // The final false makes this a plain text field rather than a password field. The caller
    // fetches the typed text through the id "name".
    window->addTextEditor ("name", initialName, {}, false);
    // These use the same result codes as the confirmations, 1 for Save and 0 for Cancel, so one
    // result check serves both kinds of dialog.
    window->addButton ("Save", 1, juce::KeyPress (juce::KeyPress::returnKey));
    window->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    return window;
}

std::unique_ptr<juce::AlertWindow> makeOverwriteConfirmation (const juce::String& presetName,
                                                              juce::LookAndFeel& lookAndFeel, juce::Component* associated)
{
    // quoted wraps the name in double quotes, so My Pad appears as "My Pad" inside the sentence.
    return makeConfirmation ("Overwrite preset?", "A user preset named " + quoted (presetName) + " already exists.",
                             "Overwrite", lookAndFeel, associated);
}

std::unique_ptr<juce::AlertWindow> makeDeleteConfirmation (const juce::String& presetName,
                                                           juce::LookAndFeel& lookAndFeel, juce::Component* associated)
{
    return makeConfirmation ("Delete preset?", "Delete the user preset " + quoted (presetName) + " from disk?",
                             "Delete", lookAndFeel, associated);
}

std::unique_ptr<juce::AlertWindow> makeSaveFailureMessage (const juce::File& presetFolder,
                                                           juce::LookAndFeel& lookAndFeel, juce::Component* associated)
{
    // The folder's full path goes on a line of its own after the newline, so even a long path
    // stays readable.
    auto window = makeWindow ("Could not save preset", "VELMORA could not write to:\n" + presetFolder.getFullPathName(),
                              juce::MessageBoxIconType::WarningIcon, lookAndFeel, associated);
    // Escape and Return both close this single OK, and it returns 0 just like a cancel.
    window->addButton ("OK", 0, juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress (juce::KeyPress::returnKey));
    return window;
}
} // namespace velmora::presetDialogs
