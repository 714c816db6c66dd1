#pragma once

namespace velmora::windowWidth
{

// The plug-in window's width in pixels: the editor scales its fixed surface
// to it, the host state carries it, and a restored or remembered width is
// held to these limits.
constexpr int minimum = 468;
constexpr int standard = 780; // the surface's own width, and a fresh instance's
constexpr int maximum = 1560;

constexpr int limited (int width) noexcept
{
    return width < minimum ? minimum : (width > maximum ? maximum : width);
}

} // namespace velmora::windowWidth
