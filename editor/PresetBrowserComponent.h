#pragma once

#include "editor/PresetMenu.h"
#include "processor/PresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace velmora
{
/** The preset bar of the editor's header: previous, the preset name (which
    opens the preset menu), next, the A and B compare buttons, copy and SAVE,
    drawn as seven rounded boxes in one row on the processor's preset state.

    The editor creates it on the processor's PresetManager, gives it its
    look-and-feel (the bar hands it on to its menu and dialogs), places it at
    (250, 12, 510, 28) on the surface and calls refresh() once per display
    refresh. It paints no background of its own.

    The bar owns the menu and dialogs it opens: its destructor closes them,
    and an answer that arrives after that finds no bar and does nothing. */
class PresetBrowserComponent : public juce::Component
{
public:
    /** The boxes, numbered as the mouse sees them; `none` is between boxes. */
    enum Area { none = 0, previous, next, name, compareA, compareB, copy, save };

    static constexpr int savePresetItemId = presetMenuIds::savePreset;
    static constexpr int deletePresetItemId = presetMenuIds::deletePreset;
    static constexpr int openFolderItemId = presetMenuIds::openFolder;

    /** Rescans the user presets so the bar starts with a current list. */
    explicit PresetBrowserComponent (PresetManager& presetManager);
    ~PresetBrowserComponent() override;

    /** Takes over the current preset name, whether the live parameters differ
        from the preset as loaded, and the active A/B slot; repaints only when
        one of them changed. */
    void refresh();

    /** The box under a point in the bar's coordinates. */
    Area hitTestArea (juce::Point<float> position) const;
    juce::Rectangle<float> getAreaBounds (Area area) const;

    /** Opens the dialog that asks for a name and saves the live parameters
        as a user preset (asking before it replaces an existing file). */
    void showSaveDialog();

    /** Saves the live parameters as the user preset `presetName` in the
        category "User"; a failure shows a message naming the preset folder. */
    void savePreset (const juce::String& presetName);

    /** The index of the preset the bar treats as current: the one loaded,
        selected or saved through this bar while its name is still current,
        else the one the preset state finds by name (-1 for none). */
    int getCurrentPresetIndex() const;

    // What the last refresh took over, and the box under the mouse.
    const juce::String& getShownName() const noexcept { return shownName; }
    bool isShowingModified() const noexcept { return shownModified; }
    int getShownSlot() const noexcept { return shownSlot; }
    Area getHoveredArea() const noexcept { return hoveredArea; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    using DialogAnswer = std::function<void (PresetBrowserComponent&, int result, juce::AlertWindow&)>;

    void stepPreset (int direction);
    void selectPreset (int index);
    void copyActiveSlotToOther();

    void showPresetMenu();
    void onMenuResult (int result);
    void revealPresetFolder();
    void showDeleteConfirmation();
    void onDeleteConfirmed (int result, const juce::String& presetName, const juce::File& presetFile);
    void onSaveDialogResult (int result, juce::AlertWindow& dialog);
    void onOverwriteConfirmed (int result, const juce::String& presetName);

    void showDialog (std::unique_ptr<juce::AlertWindow> dialog, DialogAnswer answer);
    std::unique_ptr<juce::AlertWindow> takeDialog (const juce::AlertWindow* dialog);
    void closeMenu();

    void drawButtonBox (juce::Graphics&, juce::Rectangle<float> box, bool hovered, juce::Colour fill) const;
    void drawArrows (juce::Graphics&) const;
    void drawNameBox (juce::Graphics&) const;
    void drawCompareButtons (juce::Graphics&) const;
    void drawCopyAndSave (juce::Graphics&) const;

    PresetManager& presetManager;
    std::array<juce::Rectangle<float>, 7> areas;
    Area hoveredArea = none;
    juce::String shownName;
    bool shownModified = false;
    int shownSlot = 0;

    // The preset this bar last loaded, selected or saved. The preset state
    // knows the current preset only by name, and two presets can share one:
    // this tells which of them the user actually chose.
    struct ChosenPreset
    {
        juce::String name;
        int factoryRow = -1;  // or
        juce::File userFile;  // (exactly one is set while `name` is not empty)
    };
    ChosenPreset chosen;

    std::vector<std::unique_ptr<juce::AlertWindow>> openDialogs;
    juce::Component::SafePointer<juce::Component> openMenu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowserComponent)
};
} // namespace velmora
