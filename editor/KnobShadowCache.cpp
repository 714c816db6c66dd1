/*
 * Keeps rendered shadow images keyed by the body's bounds and the shadow's radius, offset and
 * colour. draw looks up a matching entry, or renders one once into an image covering the blurred
 * area, and blits it at the knob's whole-pixel origin plus the image's stored offset.
 */
#include "editor/KnobShadowCache.h"

namespace velmora
{
const KnobShadowCache::Entry& KnobShadowCache::entryFor (const juce::Path& body, const juce::DropShadow& shadow)
{
    const auto bounds = body.getBounds();
    // A linear search is enough for at most eight entries.
    for (const auto& entry : entries)
        if (entry.bodyBounds == bounds && entry.radius == shadow.radius && entry.offset == shadow.offset
            && entry.colour == shadow.colour)
            return entry;

    // The area the framework blurs for a fully visible path.
    const auto area = (bounds.getSmallestIntegerContainer() + shadow.offset).expanded (shadow.radius + 1);
    juce::Image image (juce::Image::ARGB, std::max (area.getWidth(), 1), std::max (area.getHeight(), 1), true,
                       juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        // Shifting the origin puts the area's top-left corner at the image's (0, 0), so the
        // framework's shadow lands inside the image.
        g.setOrigin (-area.getPosition());
        shadow.drawForPath (g, body);
    }

    // When the list is full, the oldest entry is dropped first.
    if (entries.size() == maxEntries)
        entries.erase (entries.begin());
    entries.push_back ({ bounds, shadow.radius, shadow.offset, shadow.colour, area.getPosition(), std::move (image) });
    return entries.back();
}

void KnobShadowCache::draw (juce::Graphics& g, const juce::Path& body, const juce::DropShadow& shadow,
                            juce::Point<int> origin)
{
    const auto& entry = entryFor (body, shadow);
    g.drawImageAt (entry.image, origin.x + entry.imageOrigin.x, origin.y + entry.imageOrigin.y);
}
} // namespace velmora
