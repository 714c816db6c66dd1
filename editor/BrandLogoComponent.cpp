#include "editor/BrandLogoComponent.h"

namespace velmora
{
namespace
{
// A hexagon standing on a vertex, vertical sides, with a concentric smaller
// hexagon cut out by the even-odd rule. The sides are 45 units thick, so at
// the header's 31-pixel height both edges of each side land on pixel
// boundaries (0.1 and 3.0 pixels in from the edge).
constexpr const char* outlinePathData =
    "M207.5 0 L415 120 L415 360 L207.5 480 L0 360 L0 120 Z "
    "M207.5 52 L45 146 L45 334 L207.5 428 L370 334 L370 146 Z";

// A bold "V" whose upper ends run parallel to the ring's roof, so the letter
// sits under the hexagon's facets at an even gap. Its flat foot lies on a
// pixel row at 1x and 2x (24/31 of the height) to keep the base crisp.
constexpr const char* markPathData =
    "M98 169.4 L166 130 L207.5 229.4 L249 130 L317 169.4 L232.5 371.6 L182.5 371.6 Z";

juce::Path evenOddPath (const char* pathData)
{
    auto path = juce::Drawable::parseSVGPath (pathData);
    path.setUsingNonZeroWinding (false);
    return path;
}
} // namespace

BrandLogoComponent::BrandLogoComponent()
    : outline (evenOddPath (outlinePathData)),
      mark (evenOddPath (markPathData)),
      colour (juce::Colours::white)
{
    setInterceptsMouseClicks (false, false);
}

BrandLogoComponent::~BrandLogoComponent() = default;

void BrandLogoComponent::resized()
{
    // The outline alone decides the fit; the mark shares its frame.
    transform = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                    .getTransformToFit (outline.getBounds(), getLocalBounds().toFloat());
}

void BrandLogoComponent::paint (juce::Graphics& g)
{
    g.setColour (colour);
    g.fillPath (outline, transform);
    g.fillPath (mark, transform);
}
} // namespace velmora
