#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{
/** The maker's mark in the header band: a hexagonal ring with a stylised "V"
    inside, two straight-edged paths in one frame, scaled together to fit the
    component without distortion, centred, and filled white. Clicks pass
    through to whatever lies below. */
class BrandLogoComponent : public juce::Component
{
public:
    BrandLogoComponent();
    ~BrandLogoComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The artwork in its own frame (the outline about 415 x 480 units). */
    const juce::Path& getOutline() const noexcept { return outline; }
    const juce::Path& getMark() const noexcept { return mark; }

    /** Maps the artwork's frame onto the component; identity until the first resize. */
    const juce::AffineTransform& getTransform() const noexcept { return transform; }

private:
    juce::Path outline;
    juce::Path mark;
    juce::AffineTransform transform;
    juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrandLogoComponent)
};
} // namespace velmora
