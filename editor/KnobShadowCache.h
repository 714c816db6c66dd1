#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace velmora
{
/** Knob drop shadows, blurred once per knob size and reused.

    The framework's drop shadow makes and blurs a new image on every call,
    the costliest step of drawing a knob; a knob's shadow depends only on its
    size, and a window has two knob sizes. The picture is the same as the
    framework draws for a fully visible knob. Message thread only. */
class KnobShadowCache
{
public:
    /** Draws the shadow of `body`, a path in coordinates relative to
        `origin`, at `origin`. */
    void draw (juce::Graphics& g, const juce::Path& body, const juce::DropShadow& shadow, juce::Point<int> origin);

    int size() const noexcept { return static_cast<int> (entries.size()); }

private:
    struct Entry
    {
        juce::Rectangle<float> bodyBounds;
        int radius;
        juce::Point<int> offset;
        juce::Colour colour;
        juce::Point<int> imageOrigin; // relative to the knob
        juce::Image image;
    };

    const Entry& entryFor (const juce::Path& body, const juce::DropShadow& shadow);

    // A window holds knobs of two sizes; an editor opened at other sizes in
    // turn could add more, so old sizes make way.
    static constexpr std::size_t maxEntries = 8;
    std::vector<Entry> entries;
};
} // namespace velmora
