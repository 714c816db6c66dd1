#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The preset bar's dialogs, built but not yet shown. Each window takes the
    given look-and-feel (alert windows do not inherit one from the editor)
    and is centred on `associated`. Constructing one needs a display. */
namespace velmora::presetDialogs
{
/** "Save preset": a text editor named "name" holding `initialName`,
    "Save" (result 1, Return) and "Cancel" (result 0, Escape). */
std::unique_ptr<juce::AlertWindow> makeSaveDialog (const juce::String& initialName, juce::LookAndFeel&,
                                                   juce::Component* associated);

/** "Overwrite preset?": "Overwrite" (result 1) and "Cancel" (result 0). */
std::unique_ptr<juce::AlertWindow> makeOverwriteConfirmation (const juce::String& presetName, juce::LookAndFeel&,
                                                              juce::Component* associated);

/** "Delete preset?": "Delete" (result 1) and "Cancel" (result 0). */
std::unique_ptr<juce::AlertWindow> makeDeleteConfirmation (const juce::String& presetName, juce::LookAndFeel&,
                                                           juce::Component* associated);

/** "Could not save preset", naming the folder on its second line; one "OK". */
std::unique_ptr<juce::AlertWindow> makeSaveFailureMessage (const juce::File& presetFolder, juce::LookAndFeel&,
                                                           juce::Component* associated);
} // namespace velmora::presetDialogs
