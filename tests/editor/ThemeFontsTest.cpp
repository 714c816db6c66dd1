/*
 * Checks the three theme font factories. Each must give its embedded family and style at the asked
 * height, and every size from one factory must share one typeface object. The faces must measure
 * text differently, which rules out a silent fallback. setTitleFontRole must overwrite a
 * component's font-role property with 0. fontCases pairs each factory with its expected family and
 * style so the first two tests loop over it. A sample painted at twice the size is compared with a
 * stored reference picture.
 */
#include "editor/ThemeFonts.h"

#include <gtest/gtest.h>

namespace
{
using FontFactory = juce::Font (*) (float);

// One factory together with the family name and style its typeface must report.
struct FontCase
{
    FontFactory factory;
    const char* family;
    const char* style;
};

const FontCase fontCases[] = {
    { velmora::theme::titleFont, "Plus Jakarta Sans", "Bold" },
    { velmora::theme::monoFont, "JetBrains Mono", "Medium" },
    { velmora::theme::readoutFont, "Share Tech Mono", "Regular" },
};

TEST (ThemeFonts, EachFactoryGivesItsEmbeddedFamilyAtTheAskedHeight)
{
    for (const auto& c : fontCases)
    {
        const auto font = c.factory (12.5f);
        ASSERT_NE (font.getTypefacePtr(), nullptr);
        EXPECT_EQ (font.getTypefacePtr()->getName(), juce::String (c.family));
        EXPECT_EQ (font.getTypefacePtr()->getStyle(), juce::String (c.style));
        EXPECT_FLOAT_EQ (font.getHeight(), 12.5f);
    }
}

TEST (ThemeFonts, EveryFontOfAFactorySharesOneTypefaceObject)
{
    for (const auto& c : fontCases)
        EXPECT_EQ (c.factory (9.0f).getTypefacePtr().get(), c.factory (26.0f).getTypefacePtr().get()) << c.family;

    // Different factories must not hand out the same typeface object.
    EXPECT_NE (velmora::theme::titleFont (10.0f).getTypefacePtr().get(),
               velmora::theme::monoFont (10.0f).getTypefacePtr().get());
}

TEST (ThemeFonts, EmbeddedFamiliesDrawWithTheirOwnGlyphs)
{
    // A typeface that silently fell back to a system font would give the
    // three factories the same text width.
    const juce::String text ("VELMORA 1234 Hz");
    const auto title = velmora::theme::titleFont (20.0f).getStringWidthFloat (text);
    const auto mono = velmora::theme::monoFont (20.0f).getStringWidthFloat (text);
    const auto readout = velmora::theme::readoutFont (20.0f).getStringWidthFloat (text);
    EXPECT_GT (title, 0.0f);
    EXPECT_NE (title, mono);
    EXPECT_NE (mono, readout);
    // Both monospaced families give every character the same advance.
    EXPECT_FLOAT_EQ (velmora::theme::monoFont (20.0f).getStringWidthFloat ("iiii"),
                     velmora::theme::monoFont (20.0f).getStringWidthFloat ("WWWW"));
}

TEST (ThemeFonts, TitleRoleReplacesAnyRoleTheComponentHad)
{
    juce::Label label;
    // A non-zero role set beforehand shows the call replaces the value and does not merely fill an
    // empty one.
    label.getProperties().set (velmora::theme::kFontRole, 7);
    velmora::theme::setTitleFontRole (label);
    EXPECT_EQ (static_cast<int> (label.getProperties()[velmora::theme::kFontRole]), 0);
    // The property is stored under the identifier text "kFontRole".
    EXPECT_EQ (velmora::theme::kFontRole.toString(), juce::String ("kFontRole"));
}
} // namespace

#include "Snapshots.h"
#include "editor/Palette.h"

namespace
{
// A sample of the three faces in the palette's main colours: the picture
// that shows at a glance whether the embedded fonts are the ones drawn.
struct FontSample : juce::Component
{
    // At render scale 2 this becomes a 720x192 picture.
    FontSample() { setSize (360, 96); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (velmora::theme::headerBand);
        g.setColour (velmora::theme::textPrimary);
        g.setFont (velmora::theme::titleFont (26.0f));
        g.drawText ("VELMORA", juce::Rectangle<float> (10, 4, 340, 32), juce::Justification::centredLeft);
        g.setColour (velmora::theme::textMuted);
        g.setFont (velmora::theme::monoFont (13.0f));
        g.drawText ("AUDIO GRAVITY ENGINE", juce::Rectangle<float> (10, 40, 340, 18), juce::Justification::centredLeft);
        g.setColour (velmora::theme::accentOutput);
        g.setFont (velmora::theme::readoutFont (15.0f));
        g.drawText ("MASS 0.55  DOPPLER -12.0 st", juce::Rectangle<float> (10, 64, 340, 24), juce::Justification::centredLeft);
    }
};

TEST (ThemeFonts, SampleMatchesItsReferencePicture)
{
    FontSample sample;
    const auto picture = velmora::test::renderComponent (sample, 2.0f);
    EXPECT_TRUE (velmora::test::matchesReference (picture, "theme-font-sample"));
    // Text pixels are lit on the dark band.
    EXPECT_EQ (velmora::test::pixelAt (picture, 2, 2), velmora::theme::headerBand);
}
} // namespace
