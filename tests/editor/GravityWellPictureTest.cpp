/*
 * Renders GravityWellComponent in chosen states and compares the result with stored reference
 * images. It also checks the backdrop's batched grid against drawing each piece on its own.
 * BassWell gives the well the editor's size and a low-pass horizon at 120 Hz with slope 1.
 * KickScript feeds the same kick every run, three frames and one 1/60 s step per refresh, so the
 * number of refreshes picks the moment that is pictured. The curve test measures the drawn
 * response against an analogue formula computed here.
 */
#include "KickScript.h"
#include "Snapshots.h"
#include "editor/GravityWellBackdrop.h"
#include "editor/GravityWellComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
using velmora::GravityWellComponent;
using velmora::test::KickScript;
using velmora::test::matchesReference;
using velmora::test::renderComponent;

// A well as the editor sets it up for a bass: low band at 120 Hz, 24 dB.
struct BassWell
{
    // The horizon is set before any frame arrives, so every picture shows the same response curve.
    BassWell()
    {
        well.setSize (509, 198);
        well.horizonMode = 0;
        well.horizonSlope = 1;
        well.horizonHz = 120.0f;
    }

    // Each refresh takes the next three frames of the script.
    void refreshes (int count)
    {
        for (int i = 0; i < count; ++i)
            kick.refresh (well);
    }

    GravityWellComponent well;
    KickScript kick;
};

TEST (GravityWellPictures, AKickFromRestThroughFullSwingToItsReturn)
{
    BassWell rest;
    for (int i = 0; i < 3; ++i)
        rest.kick.idle (rest.well);
    EXPECT_TRUE (matchesReference (renderComponent (rest.well), "gravity-well-rest"));

    BassWell swing;
    // Fifteen frames in, the spring is near its outward peak.
    swing.refreshes (5); // the offset at its peak, about 12.4 ms
    EXPECT_GT (swing.well.latestOffsetMs, 12.0f);
    EXPECT_TRUE (matchesReference (renderComponent (swing.well), "gravity-well-swing"));

    BassWell back;
    back.refreshes (16); // swung back, the orbit ghost shows the free swing
    EXPECT_LT (back.well.latestOffsetMs, 2.0f);
    EXPECT_TRUE (matchesReference (renderComponent (back.well), "gravity-well-return"));
}

TEST (GravityWellPictures, TheSwingOutAtTwiceTheScaleIsDrawnAtTheFullResolution)
{
    BassWell outfall;
    // latestRate is 1 - velocity x 0.001, so a rate below 0.8 means the offset is growing faster
    // than 200 ms per second.
    outfall.refreshes (3); // the delay lengthening fast: the band bent down
    EXPECT_LT (outfall.well.latestRate, 0.8f);
    // At scale 2 the picture doubles to 1018 x 396, and the fine detail must still match.
    const auto picture = renderComponent (outfall.well, 2.0f);
    EXPECT_EQ (picture.getWidth(), 1018);
    EXPECT_EQ (picture.getHeight(), 396);
    EXPECT_TRUE (matchesReference (picture, "gravity-well-outfall-2x"));
}

TEST (GravityWellPictures, FreezingKeepsThePictureAndMarksIt)
{
    BassWell swing;
    swing.refreshes (5);
    const auto running = renderComponent (swing.well);

    swing.well.frozen = true;
    // Six more refreshes while frozen must leave the picture as it was, apart from the mark.
    swing.refreshes (6);
    const auto frozen = renderComponent (swing.well);
    EXPECT_TRUE (matchesReference (frozen, "gravity-well-frozen"));

    // Only the FROZEN mark, at the funnel's top-right corner, is new.
    const juce::Rectangle<int> mark (178, 12, 50, 10);
    EXPECT_EQ (velmora::test::pixelsThatDifferOutside (running, frozen, mark), 0);
    // More than 20 changed pixels prove the mark is really drawn inside its box.
    EXPECT_GT (velmora::test::pixelsThatDiffer (running, frozen, running.getBounds()), 20);
}

TEST (GravityWellPictures, GridDotsAndZeroLineDashesFillAsIfDrawnOneByOne)
{
    const auto layout = velmora::GravityWellLayout::forSize (509.0f, 198.0f);
    velmora::GravityWellBackdrop backdrop;
    backdrop.prepare (layout);
    // Both scales are tried, because batched shapes must land on the same pixels when transformed.
    for (float scale : { 1.0f, 2.0f })
    {
        const auto drawInto = [scale] (const std::function<void (juce::Graphics&)>& draw) {
            // Each image starts transparent and everything is filled white, so any difference can
            // come only from geometry.
            juce::Image picture (juce::Image::ARGB, juce::roundToInt (509 * scale), juce::roundToInt (198 * scale), true,
                                 juce::SoftwareImageType());
            juce::Graphics g (picture);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.setColour (juce::Colours::white);
            draw (g);
            return picture;
        };

        int dots = 0;
        const auto oneByOne = drawInto ([&] (juce::Graphics& g) {
            // Every 12 units from 8 in, stopping 2 short of the panel's far edges.
            for (const auto& panel : { layout.funnelPanel, layout.responsePanel, layout.delayPanel })
                for (float y = panel.getY() + 8.0f; y < panel.getBottom() - 2.0f; y += 12.0f)
                    for (float x = panel.getX() + 8.0f; x < panel.getRight() - 2.0f; x += 12.0f, ++dots)
                        g.fillRect (x, y, 1.0f, 1.0f);
            // The dashes are 4 on and 4 off along the zero line at traceMid, y 159, from 260 to
            // 499.
            const float dashes[] = { 4.0f, 4.0f };
            g.drawDashedLine ({ 260.0f, 159.0f, 499.0f, 159.0f }, dashes, 2, 1.0f);
        });
        const auto collected = drawInto ([&] (juce::Graphics& g) {
            g.fillRectList (backdrop.getGridDots());
            g.fillPath (backdrop.getZeroLineDashes());
        });

        // The batch must hold one rectangle per dot that the loops produced.
        EXPECT_EQ (backdrop.getGridDots().getNumRectangles(), dots);
        EXPECT_EQ (velmora::test::pixelsThatDiffer (oneByOne, collected, oneByOne.getBounds()), 0) << scale;
    }
}

// Finds the row of a column where the response's stroke is drawn: the
// greenest pixel of the graph.
float curveRowAt (const juce::Image& picture, int x, int top, int bottom)
{
    // The start of -1000 ensures the first row always becomes the first best.
    int best = top, bestGreen = -1000;
    for (int y = top; y <= bottom; ++y)
    {
        const auto c = picture.getPixelAt (x, y);
        // Green minus red favours the green stroke over the neutral greys of the background.
        const int green = c.getGreen() - c.getRed();
        if (green > bestGreen)
        {
            bestGreen = green;
            best = y;
        }
    }
    return static_cast<float> (best);
}

TEST (GravityWellPictures, ResponseCurveIsDrawnAtThePrototypesLevel)
{
    for (int slope = 0; slope <= 1; ++slope)
    {
        GravityWellComponent well;
        well.setSize (509, 198);
        well.horizonMode = 0;
        well.horizonSlope = slope;
        well.horizonHz = 1000.0f;
        const auto picture = renderComponent (well);

        // The graph spans y 25 .. 73 and x 262 .. 497 at this size.
        for (int i : { 8, 30, 40, 47, 55 })
        {
            // i runs over 63 steps from 20 Hz to 20 kHz on a log scale, 20 x 1000^(i/63).
            const float hz = 20.0f * std::pow (1000.0f, float (i) / 63.0f);
            // The analogue low pass, independently of the drawing code.
            const double w = hz / 1000.0;
            // This simplifies to 1/sqrt(1 + w^4), a second-order Butterworth low pass.
            double magnitude = 1.0 / std::sqrt (2.0 * w * w + (1.0 - w * w) * (1.0 - w * w));
            // Squaring the magnitude doubles the dB, as a 24 dB slope cascades two stages.
            if (slope == 1)
                magnitude *= magnitude;
            const double db = std::max (-36.0, 20.0 * std::log10 (magnitude));
            // 0 dB maps to y 28 and the -36 dB floor maps to 28 + 42 = 70.
            const float expectedY = 28.0f - float (db) / 36.0f * 42.0f;

            // x follows the frequency axis: 262 plus i/63 of its 235-unit span.
            const int x = juce::roundToInt (262.0f + 235.0f * float (i) / 63.0f);
            // The +0.5 compares the centre of the found row, within 1.6 rows.
            EXPECT_NEAR (curveRowAt (picture, x, 25, 73) + 0.5f, expectedY, 1.6f) << "slope " << slope << " point " << i;
        }
    }
}
} // namespace
