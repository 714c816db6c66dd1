// The view's size in a real host window: how it opens, what the host's
// size requests give, and a width the user drags coming back.
#include "PluginUnderTest.h"
#include "Snapshots.h"
#include "ViewFixture.h"
#include "host/ComponentState.h"
#include "host/PointerInput.h"

#include <cmath>

namespace
{
using velmora::test::matchesReference;
using velmora::test::ViewFixture;

using ViewSize = ViewFixture;

const juce::Rectangle<float> wellArea { 251, 70, 509, 198 };

// The gravity well animates on its own; everything else must match.
juce::RectangleList<int> ignoring (juce::Rectangle<int> area)
{
    juce::RectangleList<int> ignored;
    ignored.add (area);
    return ignored;
}

TEST_F (ViewSize, TheViewOpensAtItsStandardSizeAndLooksAsDesigned)
{
    auto& window = openView();
    ASSERT_TRUE (window.hasView());
    EXPECT_EQ (window.getView()->getWidth(), 780);
    EXPECT_EQ (window.getView()->getHeight(), 656);
    EXPECT_EQ (window.getBounds().getWidth(), 780);

    const auto shot = captureSettledView (ignoring (inView (wellArea)));
    ASSERT_TRUE (shot.isValid());
    EXPECT_TRUE (matchesReference (shot, "window-780", 24, 40, ignoring (inView (wellArea))));
}

TEST_F (ViewSize, TheHostsSizeRequestsKeepTheShapeWithinTheLimits)
{
    auto& window = openView();
    struct Case { int width, height, expectedWidth, expectedHeight; };
    const Case cases[] {
        { 1000, 841, 1000, 841 },
        { 1000, 500, 595, 500 },   // too wide for its height: narrowed
        { 600, 1000, 600, 505 },   // too tall: lowered
        { 100, 100, 468, 394 },    // below the limits: the smallest window
        { 3000, 2000, 1560, 1312 }, // beyond them: the largest
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        window.requestViewSize (c.width, c.height);
        velmora::host::runMessageLoop (150);
        EXPECT_EQ (window.getView()->getWidth(), c.expectedWidth);
        EXPECT_EQ (window.getView()->getHeight(), c.expectedHeight);
        EXPECT_EQ (window.getBounds().getWidth(), c.expectedWidth); // the host window follows
    }

    const auto shot = captureSettledView (ignoring (inView (wellArea)));
    EXPECT_TRUE (matchesReference (shot, "window-1560", 24, 80, ignoring (inView (wellArea))));
}

// The user drags the view's own corner: the plug-in resizes itself, the host
// window follows, and that width is the instance's from then on: in a
// reopened view, in a saved project, and for the next new instance.
TEST_F (ViewSize, AWidthDraggedInTheViewComesBack)
{
    velmora::host::PointerInput pointer;
    ASSERT_TRUE (pointer.isAvailable());

    auto& window = openView();
    const auto area = window.getViewScreenArea();
    const auto corner = area.getBottomRight() - juce::Point<int> (6, 6);
    pointer.drag (corner, corner + juce::Point<int> (220, 185));
    velmora::host::runMessageLoop (200);

    const auto width = window.getView()->getWidth();
    const auto height = window.getView()->getHeight();
    EXPECT_GT (width, 950);
    EXPECT_LT (width, 1050);
    EXPECT_NEAR (height, width * 656.0 / 780.0, 1.0);
    EXPECT_EQ (window.getBounds().getWidth(), width);

    closeView();
    EXPECT_EQ (widthFileText(), juce::String (width));
    EXPECT_EQ (openView().getView()->getWidth(), width);

    const auto state = velmora::host::getComponentState (*plugin);
    closeView();
    auto restored = velmora::hosttest::loadFreshInstance();
    ASSERT_NE (restored, nullptr);
    velmora::host::setComponentState (*restored, state);
    EXPECT_EQ (openView (restored.get()).getView()->getWidth(), width);
    closeView();

    // A new instance with no width of its own opens at the last one used.
    auto fresh = velmora::hosttest::loadFreshInstance();
    ASSERT_NE (fresh, nullptr);
    EXPECT_EQ (openView (fresh.get()).getView()->getWidth(), width);
    closeView();
}
} // namespace
