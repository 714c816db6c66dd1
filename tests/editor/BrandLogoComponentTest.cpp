/*
 * Tests the logo component's geometry and placement. Its outline must be a hollow ring of two
 * straight-edged subpaths and its mark one straight-edged subpath, both filled even-odd and about
 * 415 by 480 units in their own space. Other tests set the component's size and read back the
 * transform it applies. They check that the outline fills the limiting dimension, keeps its aspect
 * ratio and stays centred. A last test checks that the logo lets mouse hits through to its parent.
 */
#include "editor/BrandLogoComponent.h"

#include <gtest/gtest.h>

namespace
{
using velmora::BrandLogoComponent;

// Straight means every element is a move or a line. Any quadratic or cubic curve fails the check.
bool onlyStraightSegments (const juce::Path& path)
{
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::quadraticTo || it.elementType == juce::Path::Iterator::cubicTo)
            return false;
    return true;
}

// This counts moves to a new start point, so two separate hexagons give 2.
int countSubPaths (const juce::Path& path)
{
    int count = 0;
    for (juce::Path::Iterator it (path); it.next();)
        count += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
    return count;
}

TEST (BrandLogo, IsARingOfTwoHexagonsAndOneStraightEdgedMarkFilledEvenOdd)
{
    BrandLogoComponent logo;
    const auto& outline = logo.getOutline();
    const auto& mark = logo.getMark();

    EXPECT_FALSE (outline.isUsingNonZeroWinding());
    EXPECT_FALSE (mark.isUsingNonZeroWinding());
    EXPECT_TRUE (onlyStraightSegments (outline) && onlyStraightSegments (mark));
    EXPECT_EQ (countSubPaths (outline), 2);
    EXPECT_EQ (countSubPaths (mark), 1);

    const auto bounds = outline.getBounds();
    EXPECT_NEAR (bounds.getWidth(), 415.0f, 2.0f);
    EXPECT_NEAR (bounds.getHeight(), 480.0f, 2.0f);

    // The ring is hollow, the mark sits in its opening.
    const auto centre = bounds.getCentre();
    // With even-odd filling, the inner hexagon cancels the outer one. The centre is therefore
    // outside the filled area, while a point 2 units inside the left edge is inside it.
    EXPECT_FALSE (outline.contains (centre));
    EXPECT_TRUE (outline.contains (bounds.getX() + 2.0f, centre.y));
    // The mark must stay at least 45 units clear of every side of the outline's bounds.
    EXPECT_TRUE (bounds.reduced (45.0f).contains (mark.getBounds()));
}

TEST (BrandLogo, FitsItsHeaderBoxByHeightCentred)
{
    BrandLogoComponent logo;
    logo.setBounds (40, 13, 27, 31);
    // The bounds are in the component's own coordinates, so the 40,13 position does not appear. A
    // height of 31 gives a width of 31*415/480 ≈ 26.8, centred in 27 at x = 13.5.
    const auto fitted = logo.getOutline().getBoundsTransformed (logo.getTransform());
    EXPECT_NEAR (fitted.getHeight(), 31.0f, 1e-3f);
    EXPECT_NEAR (fitted.getWidth(), 31.0f * 415.0f / 480.0f, 0.05f);
    EXPECT_NEAR (fitted.getCentreX(), 13.5f, 1e-3f);
    EXPECT_NEAR (fitted.getY(), 0.0f, 1e-3f);
}

TEST (BrandLogo, KeepsItsShapeInAWideOrTallBox)
{
    BrandLogoComponent logo;
    // In a 200 by 48 box the height limits the scale, and the shape is centred horizontally at
    // 100.
    logo.setSize (200, 48);
    auto fitted = logo.getOutline().getBoundsTransformed (logo.getTransform());
    EXPECT_NEAR (fitted.getHeight(), 48.0f, 1e-3f);
    EXPECT_NEAR (fitted.getWidth() / fitted.getHeight(), 415.0f / 480.0f, 1e-3f);
    EXPECT_NEAR (fitted.getCentreX(), 100.0f, 1e-3f);

    // In a 30 by 300 box the width limits the scale instead, and the shape is centred vertically
    // at 150.
    logo.setSize (30, 300);
    fitted = logo.getOutline().getBoundsTransformed (logo.getTransform());
    EXPECT_NEAR (fitted.getWidth(), 30.0f, 1e-3f);
    EXPECT_NEAR (fitted.getCentreY(), 150.0f, 1e-3f);
}

TEST (BrandLogo, LetsClicksThroughToTheSurface)
{
    juce::Component surface;
    surface.setSize (100, 60);
    surface.setVisible (true);
    BrandLogoComponent logo;
    surface.addAndMakeVisible (logo);
    logo.setBounds (40, 13, 27, 31);
    // The point 53,28 lies inside the logo's bounds, yet the hit lands on the surface.
    EXPECT_EQ (surface.getComponentAt (53, 28), &surface);
}
} // namespace
