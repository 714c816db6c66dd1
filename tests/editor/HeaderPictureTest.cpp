// The logo and the preset bar as a user sees them on the header band.
#include "PresetBarFixture.h"
#include "Snapshots.h"
#include "editor/BrandLogoComponent.h"
#include "editor/Palette.h"

namespace
{
using Area = velmora::PresetBrowserComponent::Area;
using velmora::test::matchesReference;
using velmora::test::renderComponent;

/** The header band behind one child, with a small margin. */
struct OnHeaderBand : juce::Component
{
    // The child is added as a child component but stays owned by the caller. The band grows by the
    // margin on every side.
    OnHeaderBand (juce::Component& child, int width, int height, int margin)
    {
        addAndMakeVisible (child);
        child.setBounds (margin, margin, width, height);
        setSize (width + 2 * margin, height + 2 * margin);
    }

    void paint (juce::Graphics& g) override { g.fillAll (velmora::theme::headerBand); }
};

TEST (BrandLogoPicture, AtItsHeaderSizeAndEnlarged)
{
    velmora::BrandLogoComponent logo;
    // The 27 x 31 logo on a 4 margin makes a 35 x 39 picture.
    OnHeaderBand band (logo, 27, 31, 4);
    EXPECT_TRUE (matchesReference (renderComponent (band, 1.0f), "logo-1x"));
    EXPECT_TRUE (matchesReference (renderComponent (band, 2.0f), "logo-2x"));
    // The 8x render shows whether the shapes stay crisp when enlarged.
    EXPECT_TRUE (matchesReference (renderComponent (band, 8.0f), "logo-8x"));
}

using BarPicture = velmora::test::PresetBarFixture;

TEST_F (BarPicture, NormalWithCategory)
{
    auto& bar = makeBar();
    // Preset 4 is selected so the bar has a name and category to show.
    presets().selectPreset (4);
    bar.refresh();
    OnHeaderBand band (bar, 510, 28, 6);
    EXPECT_TRUE (matchesReference (renderComponent (band, 2.0f), "preset-bar-normal"));
}

TEST_F (BarPicture, ModifiedWithHoveredSave)
{
    auto& bar = makeBar();
    presets().selectPreset (4);
    // Changing a parameter after selecting the preset is what puts the bar into its modified
    // state.
    processor.parameters.getParameter ("mass")->setValueNotifyingHost (0.95f);
    bar.refresh();
    // The pointer rests on the save area so that its hover look is captured.
    moveTo (bar.getAreaBounds (Area::save).getCentre());
    OnHeaderBand band (bar, 510, 28, 6);
    EXPECT_TRUE (matchesReference (renderComponent (band, 2.0f), "preset-bar-modified"));
}

TEST_F (BarPicture, BActiveWithAnUnknownName)
{
    auto& bar = makeBar();
    click (Area::compareB);
    // The name matches no preset and is longer than the box, so it must be cut short.
    presets().currentPresetName = "A name that no preset carries, long enough to be cut short by the box";
    bar.refresh();
    OnHeaderBand band (bar, 510, 28, 6);
    EXPECT_TRUE (matchesReference (renderComponent (band, 2.0f), "preset-bar-b-active"));
}
} // namespace
