// The preset bar's menu and dialogs: what they show is built in PresetMenu
// and PresetDialogs; here they are opened, owned and answered.
#include "editor/FolderOpener.h"
#include "editor/PresetBrowserComponent.h"
#include "editor/PresetDialogs.h"
#include "presets/FactoryPresets.h"
#include "presets/PresetLabel.h"
#include "presets/UserPluginFolder.h"
#include "presets/UserPresetFile.h"
#include "presets/Utf8Text.h"

namespace velmora
{
void PresetBrowserComponent::showPresetMenu()
{
    presetManager.rescanUserPresets();
    repaint(); // the rescan can change which preset the name resolves to

    auto menu = buildPresetMenu (presetManager, getCurrentPresetIndex());
    menu.setLookAndFeel (&getLookAndFeel());

    const auto nameBox = getAreaBounds (name);
    const juce::Rectangle<int> target (juce::roundToInt (nameBox.getX()), juce::roundToInt (nameBox.getY()),
                                       juce::roundToInt (nameBox.getWidth()), juce::roundToInt (nameBox.getHeight()));
    // The menu window is not scaled with the editor: it spans the name box
    // as the box appears on screen, whatever the window's width.
    const auto onScreen = localAreaToGlobal (target);
    const auto options = juce::PopupMenu::Options()
                             .withTargetScreenArea (onScreen)
                             .withMinimumWidth (onScreen.getWidth())
                             .withMaximumNumColumns (1);

    closeMenu();
    auto& modalComponents = *juce::ModalComponentManager::getInstance();
    const auto modalBefore = modalComponents.getNumModalComponents();
    menu.showMenuAsync (options, [bar = SafePointer<PresetBrowserComponent> (this)] (int result)
                        {
                            if (bar != nullptr)
                                bar->onMenuResult (result);
                        });

    // The framework gives no handle on the menu's window, but the window has
    // just entered the modal state: when one was opened, it is the front one.
    if (modalComponents.getNumModalComponents() > modalBefore)
        openMenu = juce::Component::getCurrentlyModalComponent();
}

void PresetBrowserComponent::closeMenu()
{
    if (auto* menu = openMenu.getComponent())
    {
        // As the framework closes its own menus: drop the look-and-feel that
        // dies with the editor, leave the modal state, hide. The framework
        // deletes the window; its callback then finds no bar.
        menu->setLookAndFeel (nullptr);
        menu->exitModalState (0);
        menu->setVisible (false);
    }
    openMenu = nullptr;
}

void PresetBrowserComponent::onMenuResult (int result)
{
    openMenu = nullptr;
    if (result <= 0)
        return;

    switch (result)
    {
        case savePresetItemId: showSaveDialog(); return;
        case openFolderItemId: revealPresetFolder(); return;
        case deletePresetItemId: showDeleteConfirmation(); return;
        default: selectPreset (result - 1); refresh(); return;
    }
}

void PresetBrowserComponent::revealPresetFolder()
{
    const auto folder = getUserPresetFolder();
    if (folder == juce::File())
        return;

    folder.createDirectory();
    openFolderInFileManager (folder);
}

void PresetBrowserComponent::showDeleteConfirmation()
{
    const auto current = getCurrentPresetIndex();
    if (current < kNumFactoryPresets)
        return;

    const auto presetName = presetManager.getPresetName (current);
    const auto presetFile = presetManager.getUserPreset (current - kNumFactoryPresets).file;
    showDialog (presetDialogs::makeDeleteConfirmation (presetName, getLookAndFeel(), this),
                [presetName, presetFile] (PresetBrowserComponent& bar, int result, juce::AlertWindow&)
                { bar.onDeleteConfirmed (result, presetName, presetFile); });
}

void PresetBrowserComponent::onDeleteConfirmed (int result, const juce::String& presetName, const juce::File& presetFile)
{
    if (result != 1)
        return;

    // The preset state may have changed while the question was open: delete
    // only when the very file asked about still belongs to the current preset.
    const auto current = getCurrentPresetIndex();
    if (current >= kNumFactoryPresets && presetManager.getPresetName (current) == presetName)
    {
        const auto& entry = presetManager.getUserPreset (current - kNumFactoryPresets);
        if (entry.file == presetFile)
        {
            presetFile.deleteFile();
            presetManager.rescanUserPresets();
            repaint(); // the name may now resolve to another preset, or to none
        }
    }

    refresh();
}

void PresetBrowserComponent::showSaveDialog()
{
    showDialog (presetDialogs::makeSaveDialog (presetManager.currentPresetName, getLookAndFeel(), this),
                [] (PresetBrowserComponent& bar, int result, juce::AlertWindow& dialog)
                { bar.onSaveDialogResult (result, dialog); });
}

void PresetBrowserComponent::onSaveDialogResult (int result, juce::AlertWindow& dialog)
{
    if (result != 1)
        return;

    const auto presetName = fromUtf8 (cleanPresetLabel (toUtf8 (dialog.getTextEditorContents ("name")), "Untitled"));

    // The same file saving will write, so a name that maps onto an existing
    // file always asks first.
    if (userPresetFileIn (getUserPresetFolder(), toUtf8 (presetName)).existsAsFile())
        showDialog (presetDialogs::makeOverwriteConfirmation (presetName, getLookAndFeel(), this),
                    [presetName] (PresetBrowserComponent& bar, int answer, juce::AlertWindow&)
                    { bar.onOverwriteConfirmed (answer, presetName); });
    else
        savePreset (presetName);
}

void PresetBrowserComponent::onOverwriteConfirmed (int result, const juce::String& presetName)
{
    if (result == 1)
        savePreset (presetName);
}

void PresetBrowserComponent::savePreset (const juce::String& presetName)
{
    if (presetManager.saveUserPreset (presetName, "User"))
    {
        const auto& savedName = presetManager.currentPresetName;
        chosen = { savedName, -1, userPresetFileIn (getUserPresetFolder(), toUtf8 (savedName)) };
    }
    else
    {
        showDialog (presetDialogs::makeSaveFailureMessage (getUserPresetFolder(), getLookAndFeel(), this), {});
    }

    refresh();
}

void PresetBrowserComponent::showDialog (std::unique_ptr<juce::AlertWindow> dialog, DialogAnswer answer)
{
    auto* window = dialog.get();
    openDialogs.push_back (std::move (dialog));

    // The bar owns the window (so nothing deletes it on dismissal); the
    // answer takes it back from the bar, or finds the bar gone.
    window->enterModalState (true,
                             juce::ModalCallbackFunction::create (
                                 [bar = SafePointer<PresetBrowserComponent> (this), window, answer = std::move (answer)] (int result)
                                 {
                                     if (bar == nullptr)
                                         return;
                                     if (auto owned = bar->takeDialog (window); owned != nullptr && answer)
                                         answer (*bar, result, *owned);
                                 }),
                             false);
}

std::unique_ptr<juce::AlertWindow> PresetBrowserComponent::takeDialog (const juce::AlertWindow* dialog)
{
    for (auto it = openDialogs.begin(); it != openDialogs.end(); ++it)
    {
        if (it->get() == dialog)
        {
            auto owned = std::move (*it);
            openDialogs.erase (it);
            return owned;
        }
    }
    return nullptr;
}
} // namespace velmora
