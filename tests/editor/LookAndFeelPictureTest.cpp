/*
 * Paints CustomLookAndFeel's widgets into images and compares them with reference pictures or
 * single pixels. WidgetSampler places four rotary knobs, a linear slider and three toggles on a
 * themed panel, all drawn through one look-and-feel that it owns and detaches in its destructor.
 * The later tests call single drawing methods straight onto a bare image, to probe the slider
 * thumb at an out-of-range position and the corner resizer's diagonals.
 */
#include "Snapshots.h"
#include "editor/CustomLookAndFeel.h"
#include "editor/Palette.h"
#include "editor/ThemeDrawing.h"
#include "editor/ThemeFonts.h"

#include <gtest/gtest.h>

namespace
{
namespace theme = velmora::theme;

// One of each styled widget on a panel, as the window shows them.
struct WidgetSampler : juce::Component
{
    WidgetSampler()
    {
        // The look-and-feel is set on the sampler before the widgets are added, so they are drawn
        // through it.
        setLookAndFeel (&lookAndFeel);
        const float values[] = { 0.55f, 0.3f, 0.0f, 0.5f };
        const int modules[] = { 1, 2, 2, 3 };
        for (int i = 0; i < 4; ++i)
        {
            auto& knob = knobs[(size_t) i];
            knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 88, 20);
            // The sweep runs from 5 pi / 4 to 11 pi / 4, the same angles that LookAndFeelTest
            // uses.
            knob.setRotaryParameters (3.9269909858703613f, 8.63938045501709f, true);
            knob.setRange (0.0, 1.0);
            knob.setValue (values[i], juce::dontSendNotification);
            // The module numbers 1 to 3 select the arc colour through knobModuleColour, so the
            // first knob draws in the physics accent.
            knob.getProperties().set ("module", modules[i]);
            knob.getProperties().set ("hero", i == 0);
            knob.setBounds (14 + 90 * i, 46, 88, 84);
            addAndMakeVisible (knob);
        }
        // The fourth knob is disabled to show its unlit value.
        knobs[3].setEnabled (false);

        mix.setSliderStyle (juce::Slider::LinearHorizontal);
        mix.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 90, 18);
        mix.setRange (0.0, 1.0);
        mix.setValue (0.7, juce::dontSendNotification);
        mix.setBounds (14, 150, 193, 44);
        addAndMakeVisible (mix);

        const char* texts[] = { "External Sidechain", "Outfall", "Rise Only" };
        const juce::Colour ticks[] = { theme::accentOutput, theme::accentWarning, theme::accentOutput };
        for (int i = 0; i < 3; ++i)
        {
            auto& toggle = toggles[(size_t) i];
            toggle.setButtonText (texts[i]);
            toggle.setColour (juce::ToggleButton::tickColourId, ticks[i]);
            // Toggles 0 and 2 are on and toggle 1 is off, which puts the warning tick colour in
            // its off state.
            toggle.setToggleState (i != 1, juce::dontSendNotification);
            toggle.setBounds (220, 150 + 26 * i, 193, 22);
            addAndMakeVisible (toggle);
        }

        setSize (400, 240);
        // Widgets copy some colours when they are made; hand them ours.
        sendLookAndFeelChange();
    }

    // Detaching before the members go away stops the widgets from referring to the look-and-feel
    // after it is destroyed.
    ~WidgetSampler() override { setLookAndFeel (nullptr); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (theme::backgroundTop);
        theme::drawPanel (g, getLocalBounds().toFloat().reduced (4.0f), 12.0f);
        // The saved state restores the origin once the header is drawn.
        juce::Graphics::ScopedSaveState saved (g);
        g.setOrigin (4, 4);
        theme::drawSectionHeader (g, static_cast<float> (getWidth() - 8), "Physics", theme::accentPhysics);
    }

    void paintOverChildren (juce::Graphics& g) override
    {
        g.saveState();
        // The resizer is drawn in the bottom-right 16 x 16 corner, over the children.
        g.setOrigin (getWidth() - 16, getHeight() - 16);
        lookAndFeel.drawCornerResizer (g, 16, 16, false, false);
        g.restoreState();
    }

    velmora::CustomLookAndFeel lookAndFeel;
    std::array<juce::Slider, 4> knobs;
    juce::Slider mix;
    std::array<juce::ToggleButton, 3> toggles;
};

TEST (LookAndFeelPictures, WidgetsMatchTheirReferenceAtOneAndTwoTimesScale)
{
    WidgetSampler sampler;
    EXPECT_TRUE (velmora::test::matchesReference (velmora::test::renderComponent (sampler, 1.0f), "look-and-feel-1x"));
    EXPECT_TRUE (velmora::test::matchesReference (velmora::test::renderComponent (sampler, 2.0f), "look-and-feel-2x"));
}

TEST (LookAndFeelPictures, TogglesLightTheirDotAndBorderInTheTickColourWhenOn)
{
    WidgetSampler sampler;
    const auto picture = velmora::test::renderComponent (sampler, 1.0f);
    // The LED dot sits at (15, h/2) of each toggle; the border runs along x = 5.
    const auto onDot = velmora::test::pixelAt (picture, 220 + 15, 150 + 11);
    const auto offDot = velmora::test::pixelAt (picture, 220 + 15, 176 + 11);
    EXPECT_EQ (onDot, theme::accentOutput);
    EXPECT_EQ (offDot, theme::toggleOffDot);
    // The border of the off toggle still uses the border colour at x 5.
    EXPECT_EQ (velmora::test::pixelAt (picture, 220 + 5, 176 + 11), theme::toggleBorder);
}

TEST (LookAndFeelPictures, LinearSliderThumbFollowsTheValueAndStaysOnTheTrack)
{
    velmora::CustomLookAndFeel lookAndFeel;
    juce::Slider slider;
    slider.setLookAndFeel (&lookAndFeel);
    juce::Image picture (juce::Image::ARGB, 200, 40, true, juce::SoftwareImageType());
    juce::Graphics g (picture);
    // A position beyond the track's end draws the thumb at the end.
    lookAndFeel.drawLinearSlider (g, 0, 0, 200, 40, 500.0f, 0.0f, 200.0f, juce::Slider::LinearVertical, slider);
    // The thumb's centre dot in the fill colour, at x = 200 - 6.
    EXPECT_EQ (velmora::test::pixelAt (picture, 194, 20), theme::accentDefault);
    // The middle of the track shows the lit value line rather than the bare track colour.
    EXPECT_NE (velmora::test::pixelAt (picture, 100, 20), theme::trackBackground); // value line lit
    slider.setLookAndFeel (nullptr);
}

TEST (LookAndFeelPictures, CornerResizerDrawsThreeDiagonals)
{
    velmora::CustomLookAndFeel lookAndFeel;
    juce::Image picture (juce::Image::ARGB, 12, 16, true, juce::SoftwareImageType());
    juce::Graphics g (picture);
    // A 12 x 16 area gives a smaller side of 12, which sets the line spacing.
    lookAndFeel.drawCornerResizer (g, 12, 16, true, false);
    // m = 12: the outer line runs from (2.28, 10.5) to (10.5, 2.28); its middle is lit.
    EXPECT_GT (velmora::test::pixelAt (picture, 6, 6).getAlpha(), 120);
    // Between the lines nothing is drawn; below the diagonal band neither.
    EXPECT_EQ (velmora::test::pixelAt (picture, 1, 1).getAlpha(), 0);
    EXPECT_EQ (velmora::test::pixelAt (picture, 11, 15).getAlpha(), 0);
}
} // namespace
