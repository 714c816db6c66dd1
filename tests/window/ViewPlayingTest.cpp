// The view while the demo bass and kick play through the plug-in on an
// audio thread, as in a DAW: the well moves with the music, the rest of the
// window stands still, and the user's double clicks do what they promise.
#include "PluginUnderTest.h"
#include "Snapshots.h"
#include "ViewFixture.h"
#include "host/PointerInput.h"

namespace
{
using velmora::test::pixelsThatDiffer;
using velmora::test::ViewFixture;

const juce::Rectangle<float> wellArea { 251, 70, 509, 198 };

// Texts that follow the music: the tracked frequency and sidechain status,
// the SUM readout and the phase-align state.
const juce::Rectangle<float> trackingStatus { 592, 498, 160, 26 };
const juce::Rectangle<float> alignReadouts { 594, 404, 90, 50 };

class ViewPlaying : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Phase Align on the demo's kick: every readout of the window is live.
        velmora::hosttest::setPlain (*plugin, "scEnable", 1.0);
        velmora::hosttest::setPlain (*plugin, "alignMode", 1.0);
        playDemo();
        openView();
        captureSettledView (movingParts());
    }

    juce::RectangleList<int> movingParts() const
    {
        juce::RectangleList<int> parts;
        for (const auto& area : { wellArea, trackingStatus, alignReadouts })
            parts.add (inView (area));
        return parts;
    }

    /** The parts of the window outside the moving ones that differ. */
    int stillPartsThatDiffer (const juce::Image& a, const juce::Image& b) const
    {
        return velmora::test::pixelsThatDifferOutside (a, b, movingParts());
    }
};

TEST_F (ViewPlaying, OnlyTheWellAndTheReadoutsMove)
{
    const auto first = captureView();
    velmora::host::runMessageLoop (250);
    const auto second = captureView();
    velmora::host::runMessageLoop (250);
    const auto third = captureView();

    const auto well = inView (wellArea);
    EXPECT_GT (pixelsThatDiffer (first, second, well), 500);
    EXPECT_GT (pixelsThatDiffer (second, third, well), 500);
    EXPECT_EQ (stillPartsThatDiffer (first, second), 0);
    EXPECT_EQ (stillPartsThatDiffer (second, third), 0);

    // The live readouts as a user sees them, the moving parts left out.
    EXPECT_TRUE (velmora::test::matchesReference (third, "window-playing", 24, 40, movingParts()));
}

TEST_F (ViewPlaying, ADoubleClickFreezesTheWellWhileTheMusicGoesOn)
{
    velmora::host::PointerInput pointer;
    ASSERT_TRUE (pointer.isAvailable());

    pointer.doubleClick (onScreen ({ 400.0f, 150.0f }));
    velmora::host::runMessageLoop (200);
    const auto first = captureView();
    velmora::host::runMessageLoop (300);
    const auto second = captureView();
    EXPECT_EQ (pixelsThatDiffer (first, second, inView (wellArea)), 0);

    // A double click on a knob resets its parameter and leaves the well alone.
    velmora::hosttest::setPlain (*plugin, "mass", 0.9);
    velmora::host::runMessageLoop (100);
    pointer.doubleClick (onScreen ({ 73.0f, 395.0f }));
    velmora::host::runMessageLoop (200);
    EXPECT_EQ (velmora::hosttest::textOf (*plugin, "mass"), "55 %");
    EXPECT_EQ (pixelsThatDiffer (second, captureView(), inView (wellArea)), 0);

    pointer.doubleClick (onScreen ({ 400.0f, 150.0f }));
    velmora::host::runMessageLoop (300);
    EXPECT_GT (pixelsThatDiffer (second, captureView(), inView (wellArea)), 500);
}
} // namespace
