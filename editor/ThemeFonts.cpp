#include "editor/ThemeFonts.h"

#include "VelmoraFonts.h"

namespace velmora::theme
{
namespace
{
// Each typeface is made once per process from the embedded bytes and shared
// by every font, editor and plug-in instance until the module is unloaded.
// Fonts are built with Font (typeface).withHeight(): restyling one (bold,
// another style or name) would drop a typeface made from memory.
juce::Font fontFrom (const juce::Typeface::Ptr& typeface, float height)
{
    return juce::Font (typeface).withHeight (height);
}
} // namespace

juce::Font titleFont (float height)
{
    static const juce::Typeface::Ptr typeface = juce::Typeface::createSystemTypefaceFor (
        VelmoraFonts::PlusJakartaSansBold_ttf, VelmoraFonts::PlusJakartaSansBold_ttfSize);
    return fontFrom (typeface, height);
}

juce::Font monoFont (float height)
{
    static const juce::Typeface::Ptr typeface = juce::Typeface::createSystemTypefaceFor (
        VelmoraFonts::JetBrainsMonoMedium_ttf, VelmoraFonts::JetBrainsMonoMedium_ttfSize);
    return fontFrom (typeface, height);
}

juce::Font readoutFont (float height)
{
    static const juce::Typeface::Ptr typeface = juce::Typeface::createSystemTypefaceFor (
        VelmoraFonts::ShareTechMonoRegular_ttf, VelmoraFonts::ShareTechMonoRegular_ttfSize);
    return fontFrom (typeface, height);
}

const juce::Identifier kFontRole { "kFontRole" };
const juce::Identifier kFontHeight { "fontHeight" };

void setTitleFontRole (juce::Component& component)
{
    component.getProperties().set (kFontRole, static_cast<int> (FontRole::title));
}
} // namespace velmora::theme
