// The preset menu as it opens from the name box: placement, look, choices.
#include "FakeXdgOpen.h"
#include "PresetBarFixture.h"
#include "Snapshots.h"

namespace
{
using velmora::test::pumpMessages;
using Area = velmora::PresetBrowserComponent::Area;

// Fixture that opens the menu by clicking the name box and returns the modal component. EXPECT_NE
// only records a failure and still returns null, so each caller asserts before using the result.
class MenuWindowTest : public velmora::test::PresetBarWindowFixture
{
protected:
    juce::Component* openMenu()
    {
        click (Area::name);
        auto* menu = juce::Component::getCurrentlyModalComponent();
        EXPECT_NE (menu, nullptr);
        return menu;
    }
};

TEST_F (MenuWindowTest, OpensUnderTheNameBoxAtLeastAsWideAsItInOurLook)
{
    makeBar();
    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr);
    // Identity of the look-and-feel object, not just equal drawing, is required.
    EXPECT_EQ (&menu->getLookAndFeel(), &lookAndFeel) << "menus do not inherit the editor's look-and-feel";

    const auto nameBox = bar->localAreaToGlobal (bar->getAreaBounds (Area::name).toNearestInt());
    const auto shown = menu->getScreenBounds();
    EXPECT_GE (shown.getWidth(), nameBox.getWidth());
    EXPECT_EQ (shown.getX(), nameBox.getX());
    EXPECT_GE (shown.getY(), nameBox.getBottom()) << "below the box, as there is room";

    // Result 0 dismisses the menu; pumping messages lets the asynchronous menu callback run before
    // the name is checked.
    menu->exitModalState (0);
    pumpMessages();
    EXPECT_EQ (presets().currentPresetName, "Factory Default") << "dismissing chooses nothing";
}

TEST_F (MenuWindowTest, SpansTheNameBoxAsShownInAWindowScaledTwice)
{
    juce::Component scaledWindow;
    // A parent scaled by 2 turns the 286-wide name box into 572 screen pixels, and the menu must
    // span that screen width.
    scaledWindow.setTransform (juce::AffineTransform::scale (2.0f));
    scaledWindow.addAndMakeVisible (makeBar());

    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr);
    const auto nameBox = bar->localAreaToGlobal (bar->getAreaBounds (Area::name).toNearestInt());
    EXPECT_EQ (nameBox.getWidth(), 2 * 286);
    EXPECT_GE (menu->getScreenBounds().getWidth(), nameBox.getWidth());
    EXPECT_EQ (menu->getScreenBounds().getX(), nameBox.getX());

    menu->exitModalState (0);
    pumpMessages();
    // Detaches the fixture's bar from the local parent before that parent goes out of scope.
    scaledWindow.removeChildComponent (bar.get());
}

TEST_F (MenuWindowTest, ChoosingAUserPresetLoadsItAndFilesAddedMeanwhileAreListed)
{
    auto& bar = makeBar();
    // The file appears after makeBar's scan, yet result kNumFactoryPresets + 1, the first user id,
    // loads it, so opening the menu must list files found afresh.
    addUserPreset ("late.vpreset", "Late Arrival"); // after the bar's own scan
    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr);
    menu->exitModalState (velmora::kNumFactoryPresets + 1);
    pumpMessages();
    EXPECT_EQ (presets().currentPresetName, "Late Arrival");
    EXPECT_EQ (bar.getShownName(), "Late Arrival");
}

TEST_F (MenuWindowTest, OpenPresetFolderCreatesTheFolderAndHandsItToXdgOpen)
{
    // Stands in for the folder opener so its arguments can be captured and awaited.
    velmora::test::FakeXdgOpen xdgOpen;
    makeBar();
    ASSERT_FALSE (presetFolder().exists());
    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr);
    menu->exitModalState (velmora::PresetBrowserComponent::openFolderItemId);
    pumpMessages();

    // The folder did not exist before the choice, and the opener receives exactly one argument,
    // the folder's full path.
    EXPECT_TRUE (presetFolder().isDirectory());
    const auto arguments = xdgOpen.waitForArguments();
    ASSERT_TRUE (arguments.has_value());
    EXPECT_EQ (*arguments, std::vector<std::string> { presetFolder().getFullPathName().toStdString() });
}

TEST_F (MenuWindowTest, PictureOfTheMenuWithTwoUserPresets)
{
    addUserPreset ("a.vpreset", "Night Drive");
    addUserPreset ("b.vpreset", "Club Sub");
    makeBar();
    presets().rescanUserPresets();
    // Selecting a user preset makes the reference picture include a ticked user entry.
    presets().selectPreset (velmora::kNumFactoryPresets + 1);

    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr);
    EXPECT_TRUE (velmora::test::matchesReference (velmora::test::renderComponent (*menu), "preset-menu"));
}
} // namespace
