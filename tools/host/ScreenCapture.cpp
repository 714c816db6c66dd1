#include "host/ScreenCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace velmora::host
{
namespace
{
// Where a mask's lowest set bit is, and how far to shift a channel down to 8 bits.
int shiftOf (unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0)
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

juce::uint8 channel (unsigned long pixel, unsigned long mask)
{
    return static_cast<juce::uint8> ((pixel & mask) >> shiftOf (mask));
}
} // namespace

juce::Image captureScreen (juce::Rectangle<int> area)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};

    juce::Image picture;
    const auto root = DefaultRootWindow (display);
    XWindowAttributes screen {};
    XGetWindowAttributes (display, root, &screen);
    const juce::Rectangle<int> screenArea (0, 0, screen.width, screen.height);

    // Everything drawn so far by any client has reached the screen once the
    // server has answered this connection's requests in order.
    XSync (display, False);
    if (screenArea.contains (area) && ! area.isEmpty()
        && screen.depth >= 24)
    {
        if (auto* image = XGetImage (display, root, area.getX(), area.getY(), static_cast<unsigned> (area.getWidth()),
                                     static_cast<unsigned> (area.getHeight()), AllPlanes, ZPixmap))
        {
            picture = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), false, juce::SoftwareImageType());
            juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::writeOnly);
            for (int y = 0; y < area.getHeight(); ++y)
                for (int x = 0; x < area.getWidth(); ++x)
                {
                    const auto p = XGetPixel (image, x, y);
                    pixels.setPixelColour (x, y, juce::Colour (channel (p, image->red_mask), channel (p, image->green_mask),
                                                               channel (p, image->blue_mask)));
                }
            XDestroyImage (image);
        }
    }

    XCloseDisplay (display);
    return picture;
}
} // namespace velmora::host
