/*
 * A gtest fixture that loads a fresh plug-in instance in a temporary home, opens its view in a
 * host window, can play the demo through it in real time, and takes screenshots. Positions are
 * given in 780-unit-wide surface coordinates and scaled by the view's actual width. TearDown
 * undoes SetUp in reverse: the player stops before the window closes and both go before the
 * plug-in they use.
 */
#include "ViewFixture.h"

#include "PluginUnderTest.h"
#include "demo-signal/DemoSignal.h"
#include "host/BusLayouts.h"
#include "host/PointerInput.h"
#include "host/ScreenCapture.h"

namespace velmora::test
{
namespace
{
const juce::Point<int> windowPosition { 40, 40 };
} // namespace

void ViewFixture::SetUp()
{
    TemporaryHome::SetUp();
    // Out of the way, so no control shows its hover look.
    host::PointerInput().moveTo ({ 2040, 1590 });
    plugin = hosttest::loadFreshInstance();
    ASSERT_NE (plugin, nullptr);
}

void ViewFixture::TearDown()
{
    // The player uses the plug-in and the bass and kick buffers, so it stops first.
    player.reset();
    closeView();
    plugin.reset();
    TemporaryHome::TearDown();
}

host::PluginWindow& ViewFixture::openView (juce::AudioPluginInstance* instance, int paintMs)
{
    // Assigning destroys any view opened before.
    window = std::make_unique<host::PluginWindow> (instance != nullptr ? *instance : *plugin, windowPosition);
    EXPECT_TRUE (window->hasView());
    host::runMessageLoop (paintMs);
    return *window;
}

void ViewFixture::closeView()
{
    window.reset();
    // Lets the window's teardown messages run before the plug-in is released.
    host::runMessageLoop (20);
}

void ViewFixture::playDemo()
{
    ASSERT_TRUE (host::applyLayout (*plugin, host::makeLayout (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono())));
    host::prepareRealtime (*plugin, sampleRate, blockSize);

    // 8 × 48000 = 384000 samples of demo, kept in members so they outlive the player.
    const auto length = 8 * sampleRate;
    bass.setSize (2, length);
    kick.setSize (1, length);
    demo::renderDemo (sampleRate, length, bass.getWritePointer (0), bass.getWritePointer (1), kick.getWritePointer (0));

    player = std::make_unique<host::RealTimePlayer> (*plugin, bass, &kick, sampleRate, blockSize);
    player->play();
}

juce::Image ViewFixture::captureView() const
{
    return host::captureScreen (window->getViewScreenArea());
}

juce::Image ViewFixture::captureSettledView (const juce::RectangleList<int>& moving) const
{
    auto shot = captureView();
    // At most 30 rounds of 100 ms, about 3 s; if the view never settles, the last shot is returned
    // anyway.
    for (int attempt = 0; attempt < 30; ++attempt)
    {
        host::runMessageLoop (100);
        auto next = captureView();
        const bool settled = shot.isValid() && next.isValid() && shot.getBounds() == next.getBounds()
                          && pixelsThatDifferOutside (shot, next, moving) == 0;
        shot = next;
        if (settled)
            break;
    }
    return shot;
}

juce::Rectangle<int> ViewFixture::inView (juce::Rectangle<float> surfaceArea) const
{
    // For example, a view 1170 pixels wide gives 1.5, so the area (100, 100, 20, 10) becomes (150,
    // 150, 30, 15).
    const auto scale = static_cast<float> (window->getView()->getWidth()) / 780.0f;
    return (surfaceArea * scale).getSmallestIntegerContainer();
}

juce::Point<int> ViewFixture::onScreen (juce::Point<float> surfacePoint) const
{
    const auto scale = static_cast<float> (window->getView()->getWidth()) / 780.0f;
    return window->getViewScreenArea().getPosition() + (surfacePoint * scale).roundToInt();
}

juce::String ViewFixture::widthFileText() const
{
    // The width file lies under the temporary home's config folder, so each test starts without
    // one.
    return config.getChildFile ("Marrowfen").getChildFile ("VELMORA").getChildFile ("ui_width.txt").loadFileAsString();
}

} // namespace velmora::test
