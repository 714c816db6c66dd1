/*
 * Tests the knob renderer, the module colour map, CustomLookAndFeel's font choices and the cache
 * that blurs knob shadows. Each knob test draws one knob onto a panel-coloured image. It samples
 * the value arc at radius 58 and the pointer at radius 20 of a 121-unit design, scaled by
 * size/121. Colours are compared by their largest channel difference, so anti-aliasing and glow
 * stay within a tolerance. The knob tests run at 84 and 168 pixels.
 */
#include "Snapshots.h"
#include "editor/CustomLookAndFeel.h"
#include "editor/KnobDrawing.h"
#include "editor/Palette.h"
#include "editor/ThemeFonts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using velmora::test::pixelAt;
namespace theme = velmora::theme;

constexpr float startAngle = 3.9269909858703613f; // 5 pi / 4
constexpr float endAngle = 8.63938045501709f;     // 11 pi / 4

// The largest difference of any channel between two colours.
int distance (juce::Colour a, juce::Colour b)
{
    // Only red, green and blue are compared; alpha is ignored.
    return std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()) });
}

juce::Image drawKnobImage (const velmora::KnobLook& look, int width, int height)
{
    juce::Image picture (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (picture);
    g.fillAll (theme::panelTop);
    // A fresh cache per image means no blur is reused between tests.
    velmora::KnobShadowCache shadows;
    velmora::drawKnob (g, look, shadows);
    return picture;
}

velmora::KnobLook knobAt (float size, float position, bool enabled = true)
{
    velmora::KnobLook look;
    look.bounds = { 0.0f, 0.0f, size, size };
    look.position = position;
    look.startAngle = startAngle;
    look.endAngle = endAngle;
    look.colour = theme::accentPhysics;
    look.enabled = enabled;
    return look;
}

// The pixel on the knob's arc (radius 58 of 121) at an angle.
juce::Colour arcPixel (const juce::Image& picture, float size, float angle)
{
    // Angle 0 points up and grows clockwise, since x uses sin and y subtracts cos. The -0.5 turns
    // a position into the pixel whose centre is nearest.
    const float G = size / 121.0f, c = size * 0.5f;
    return pixelAt (picture, juce::roundToInt (c + 58.0f * G * std::sin (angle) - 0.5f),
                    juce::roundToInt (c - 58.0f * G * std::cos (angle) - 0.5f));
}

juce::Colour pointerPixel (const juce::Image& picture, float size, float angle)
{
    const float G = size / 121.0f, c = size * 0.5f;
    return pixelAt (picture, juce::roundToInt (c + 20.0f * G * std::sin (angle) - 0.5f),
                    juce::roundToInt (c - 20.0f * G * std::cos (angle) - 0.5f));
}

class KnobSizes : public ::testing::TestWithParam<float> {};

TEST_P (KnobSizes, ValueArcGlowsUpToTheValueAndThePointerShowsIt)
{
    const float size = GetParam();
    const auto picture = drawKnobImage (knobAt (size, 0.5f), int (size), int (size));
    // Half the sweep from 5 pi / 4 over 6 pi / 4 gives 2 pi, straight up.
    const float value = startAngle + 0.5f * (endAngle - startAngle);

    // A point 0.4 rad past the start is lit, and 0.6 rad beyond the value shows the bare track.
    EXPECT_LT (distance (arcPixel (picture, size, startAngle + 0.4f), theme::accentPhysics), 40);
    EXPECT_LT (distance (arcPixel (picture, size, value - 0.3f), theme::accentPhysics), 40);
    EXPECT_LT (distance (arcPixel (picture, size, value + 0.6f), theme::trackBackground), 12);
    EXPECT_LT (distance (pointerPixel (picture, size, value), theme::knobPointer), 40);
    // The pointer is drawn only at the value.
    EXPECT_GT (distance (pointerPixel (picture, size, value + 1.2f), theme::knobPointer), 120);
}

TEST_P (KnobSizes, AKnobAtItsMinimumShowsOnlyAnUnlitStub)
{
    const float size = GetParam();
    const auto picture = drawKnobImage (knobAt (size, 0.0f), int (size), int (size));
    // At position 0 only the start of the arc shows, in the inactive colour.
    EXPECT_LT (distance (arcPixel (picture, size, startAngle + 0.01f), theme::arcInactive), 30);
    EXPECT_LT (distance (arcPixel (picture, size, startAngle + 0.4f), theme::trackBackground), 12);

    // Just above the minimum the arc lights up.
    const auto lit = drawKnobImage (knobAt (size, 0.0041f), int (size), int (size));
    EXPECT_GT (distance (arcPixel (lit, size, startAngle + 0.01f), theme::arcInactive), 60);
}

TEST_P (KnobSizes, ADisabledKnobDrawsItsValueUnlit)
{
    const float size = GetParam();
    const auto picture = drawKnobImage (knobAt (size, 0.5f, false), int (size), int (size));
    // When disabled, the part below the value is drawn in the inactive colour instead of the
    // accent.
    EXPECT_LT (distance (arcPixel (picture, size, startAngle + 0.8f), theme::arcInactive), 12);
    const float value = startAngle + 0.5f * (endAngle - startAngle);
    EXPECT_LT (distance (arcPixel (picture, size, value + 0.6f), theme::trackBackground), 12);
}

INSTANTIATE_TEST_SUITE_P (SmallAndLarge, KnobSizes, ::testing::Values (84.0f, 168.0f));

TEST (KnobColours, TheKnobsPanelDecidesItsArcColour)
{
    // Modules 1 to 3 pick a theme accent; any other number, such as 0 or 4, keeps the colour
    // passed in.
    const auto own = juce::Colour (0xFF123456);
    EXPECT_EQ (velmora::knobModuleColour (1, own), theme::accentPhysics);
    EXPECT_EQ (velmora::knobModuleColour (2, own), theme::accentTracking);
    EXPECT_EQ (velmora::knobModuleColour (3, own), theme::accentAlign);
    EXPECT_EQ (velmora::knobModuleColour (0, own), own);
    EXPECT_EQ (velmora::knobModuleColour (4, own), own);
}

struct LabelFontCase
{
    const char* what;
    // A void var means the property is not set on the label at all.
    juce::var role;      // void: no role property
    juce::var height;    // void: no fontHeight property
    bool insideSlider;
    const char* family;
    float expectedHeight;
};

TEST (LabelFonts, RoleHeightAndParentChooseTheFont)
{
    const LabelFontCase cases[] = {
        { "title role, own height", 0, 11.0, false, "Plus Jakarta Sans", 11.0f },
        { "title role, zero height", 0, 0.0, false, "Plus Jakarta Sans", 16.0f },
        { "title role, negative height", 0, -3.0, false, "Plus Jakarta Sans", 16.0f },
        { "readout role", 2, {}, false, "Share Tech Mono", 13.0f },
        { "role 1", 1, {}, false, "JetBrains Mono", 13.0f },
        { "role 7, own height", 7, 9.0, false, "JetBrains Mono", 9.0f },
        { "no role", {}, {}, false, "JetBrains Mono", 13.0f },
        { "no role, own height", {}, 10.0, false, "JetBrains Mono", 10.0f },
        { "slider value box", {}, {}, true, "Share Tech Mono", 14.0f },
        { "slider value box with a role", 0, {}, true, "Plus Jakarta Sans", 16.0f },
    };

    velmora::CustomLookAndFeel lookAndFeel;
    for (const auto& c : cases)
    {
        juce::Slider slider;
        juce::Label label;
        if (c.insideSlider)
            slider.addChildComponent (label);
        if (! c.role.isVoid())
            label.getProperties().set (theme::kFontRole, c.role);
        if (! c.height.isVoid())
            label.getProperties().set ("fontHeight", c.height);
        // The 40-high font set here must not influence the result, since getLabelFont chooses from
        // the properties and the parent.
        label.setFont (juce::Font (40.0f)); // never used

        const auto font = lookAndFeel.getLabelFont (label);
        EXPECT_EQ (font.getTypefacePtr()->getName(), juce::String (c.family)) << c.what;
        EXPECT_FLOAT_EQ (font.getHeight(), c.expectedHeight) << c.what;
        slider.removeAllChildren();
    }
}

TEST (LookAndFeelFonts, MenusPopupsAndDialogsUseTheEmbeddedFaces)
{
    velmora::CustomLookAndFeel lookAndFeel;
    juce::Slider slider;
    EXPECT_EQ (lookAndFeel.getPopupMenuFont().getTypefacePtr()->getName(), juce::String ("JetBrains Mono"));
    EXPECT_FLOAT_EQ (lookAndFeel.getPopupMenuFont().getHeight(), 13.0f);
    EXPECT_EQ (lookAndFeel.getSliderPopupFont (slider).getTypefacePtr()->getName(), juce::String ("Share Tech Mono"));
    EXPECT_FLOAT_EQ (lookAndFeel.getSliderPopupFont (slider).getHeight(), 15.0f);
    EXPECT_EQ (lookAndFeel.getAlertWindowTitleFont().getTypefacePtr()->getName(), juce::String ("Plus Jakarta Sans"));
    EXPECT_EQ (lookAndFeel.getAlertWindowMessageFont().getTypefacePtr()->getName(), juce::String ("JetBrains Mono"));
}
} // namespace

namespace
{
TEST (KnobShadows, AreBlurredOncePerSizeAndMatchTheFrameworksShadow)
{
    // The shadow has alpha 0x99, radius 5 and an offset of 2 down.
    const juce::DropShadow shadow (juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x99)), 5, { 0, 2 });
    juce::Path body;
    // The fractional position checks that the cached blur lands on the same subpixels as a direct
    // draw.
    body.addEllipse (10.5f, 8.25f, 60.0f, 60.0f);

    juce::Image direct (juce::Image::ARGB, 200, 100, true, juce::SoftwareImageType());
    juce::Image cached (juce::Image::ARGB, 200, 100, true, juce::SoftwareImageType());
    {
        juce::Graphics g (direct);
        g.fillAll (theme::panelTop);
        shadow.drawForPath (g, body);
        // The second body is moved 100 to the right and drawn directly again.
        body.applyTransform (juce::AffineTransform::translation (100.0f, 0.0f));
        shadow.drawForPath (g, body);
    }
    velmora::KnobShadowCache shadows;
    {
        juce::Graphics g (cached);
        g.fillAll (theme::panelTop);
        juce::Path relative;
        relative.addEllipse (10.5f, 8.25f, 60.0f, 60.0f);
        // The cache takes the path at its own position plus an integer offset, so both draws share
        // one blur.
        shadows.draw (g, relative, shadow, { 0, 0 });
        shadows.draw (g, relative, shadow, { 100, 0 });
    }
    // Two draws of the same size must produce only one cached blur.
    EXPECT_EQ (shadows.size(), 1) << "one size, one blur";

    int worst = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            worst = std::max (worst, distance (direct.getPixelAt (x, y), cached.getPixelAt (x, y)));
    // Cached and direct drawing may differ by at most one step in any channel.
    EXPECT_LE (worst, 1);
    // The body ends at y 68.25, so (40, 70) lies in the shadow cast downwards.
    EXPECT_GT (distance (cached.getPixelAt (40, 70), theme::panelTop), 8) << "the shadow darkens below the body";
    // x 90 is 19.5 past the first body's edge at 70.5 and 20.5 before the second's at 110.5,
    // beyond the blur's reach.
    EXPECT_EQ (cached.getPixelAt (90, 40), theme::panelTop) << "and nothing between the knobs";
}
} // namespace
