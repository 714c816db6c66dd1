/*
 * Renders components into ARGB software images and compares them with reference PNGs for the
 * editor tests. matchesReference first writes each fresh picture into the snapshot folder. When
 * VELMORA_UPDATE_REFERENCES is exactly "1" it then overwrites the reference with that picture.
 * Otherwise it loads the reference and counts pixels whose largest channel difference exceeds a
 * tolerance. Both folders come from build-time definitions. pixelsThatDiffer and
 * pixelsThatDifferOutside count exact colour mismatches, for tests that compare two renders
 * directly.
 */
#include "Snapshots.h"

#include <cstdlib>

namespace velmora::test
{
namespace
{
juce::File referenceFolder() { return juce::File (VELMORA_REFERENCE_FOLDER); }
juce::File snapshotFolder() { return juce::File (VELMORA_SNAPSHOT_FOLDER); }

bool writePng (const juce::Image& picture, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    // JUCE's FileOutputStream appends to an existing file, so the old picture is deleted first.
    // The result is false if the stream failed to open or the PNG encoding failed.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (picture, out);
}

// Largest absolute difference over red, green, blue and alpha: (10,200,30,255) against
// (14,190,30,255) gives 10.
int channelDistance (juce::Colour a, juce::Colour b)
{
    const auto d = [] (juce::uint8 x, juce::uint8 y) { return std::abs (int (x) - int (y)); };
    return std::max ({ d (a.getRed(), b.getRed()), d (a.getGreen(), b.getGreen()),
                       d (a.getBlue(), b.getBlue()), d (a.getAlpha(), b.getAlpha()) });
}
} // namespace

juce::Image renderComponent (juce::Component& component, float scale)
{
    const auto bounds = component.getLocalBounds();
    // The size is rounded after scaling, so a 360x96 component at scale 2 gives 720x192. The image
    // starts cleared, so anything left unpainted stays transparent.
    juce::Image picture (juce::Image::ARGB, juce::roundToInt (bounds.getWidth() * scale),
                         juce::roundToInt (bounds.getHeight() * scale), true, juce::SoftwareImageType());
    juce::Graphics g (picture);
    g.addTransform (juce::AffineTransform::scale (scale));
    component.paintEntireComponent (g, true);
    return picture;
}

int pixelsThatDiffer (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int different = 0;
    // Compares exact ARGB values, with no tolerance, over the rectangle's rows and columns.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++different;
    return different;
}
int pixelsThatDifferOutside (const juce::Image& a, const juce::Image& b, const juce::RectangleList<int>& left)
{
    juce::RectangleList<int> compared (a.getBounds());
    // The compared area is a's whole image minus the excluded rectangles. RectangleList keeps its
    // rectangles from overlapping, so no pixel is counted twice in the sum.
    compared.subtract (left);
    int different = 0;
    for (const auto& area : compared)
        different += pixelsThatDiffer (a, b, area);
    return different;
}
juce::Colour pixelAt (const juce::Image& picture, int x, int y)
{
    return picture.getPixelAt (x, y);
}

::testing::AssertionResult matchesReference (const juce::Image& picture, const juce::String& name,
                                             int channelTolerance, int maxDifferentPixels,
                                             const juce::RectangleList<int>& ignored)
{
    const auto fileName = name + ".png";
    // Written whatever the outcome, so a failing run leaves the picture behind for inspection; a
    // failed write is not reported.
    writePng (picture, snapshotFolder().getChildFile (fileName));

    const auto reference = referenceFolder().getChildFile (fileName);
    if (const char* update = std::getenv ("VELMORA_UPDATE_REFERENCES"); update != nullptr && juce::String (update) == "1")
    {
        if (! writePng (picture, reference))
            return ::testing::AssertionFailure() << "could not write " << reference.getFullPathName();
        return ::testing::AssertionSuccess() << "reference written";
    }

    const auto expected = juce::ImageFileFormat::loadFrom (reference);
    if (! expected.isValid())
        return ::testing::AssertionFailure() << "no reference image " << reference.getFullPathName()
                                             << " (run with VELMORA_UPDATE_REFERENCES=1 to create it)";

    // The loop below reads both images at the picture's coordinates, so sizes must match before it
    // runs.
    if (expected.getWidth() != picture.getWidth() || expected.getHeight() != picture.getHeight())
        return ::testing::AssertionFailure() << name << ": size " << picture.getWidth() << "x" << picture.getHeight()
                                             << ", reference " << expected.getWidth() << "x" << expected.getHeight();

    int different = 0, worst = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            if (ignored.containsPoint ({ x, y }))
                continue;
            const int distance = channelDistance (picture.getPixelAt (x, y), expected.getPixelAt (x, y));
            // worst is tracked even for pixels within tolerance, so the failure message shows the
            // largest deviation seen.
            worst = std::max (worst, distance);
            if (distance > channelTolerance)
                ++different;
        }

    // With the defaults of 24 and 40, forty-one pixels each off by 30 in one channel fail, while
    // any number off by 24 or less pass.
    if (different > maxDifferentPixels)
        return ::testing::AssertionFailure() << name << ": " << different << " pixels differ by more than "
                                             << channelTolerance << " (worst " << worst << "); see "
                                             << snapshotFolder().getChildFile (fileName).getFullPathName();
    return ::testing::AssertionSuccess();
}
} // namespace velmora::test
