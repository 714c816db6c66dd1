// The surface: the fixed-size canvas every control sits on, and its painting
// of everything behind the controls.

#include "editor/VelmoraAudioProcessorEditor.h"

#include "editor/Palette.h"
#include "editor/ThemeDrawing.h"
#include "editor/ThemeFonts.h"

namespace
{
// Corner radius shared by the four editor panels.
constexpr float panelCorner = 12.0f;

void drawHeaderAt (juce::Graphics& g, const juce::Rectangle<float>& panel, const char* title, juce::Colour accent)
{
    // Restores the origin after each header, so the next one starts from the surface's own
    // coordinates.
    juce::Graphics::ScopedSaveState saved (g);
    // Whole units, so the header's text and bars sit on the same pixel grid
    // in every panel.
    g.setOrigin (static_cast<int> (panel.getX()), static_cast<int> (panel.getY()));
    velmora::theme::drawSectionHeader (g, panel.getWidth(), title, accent);
}
} // namespace

VelmoraAudioProcessorEditor::Surface::Surface (VelmoraAudioProcessorEditor& ownerIn) : owner (ownerIn)
{
    // The surface ignores clicks itself but lets its child controls receive them.
    setInterceptsMouseClicks (false, true);
}

VelmoraAudioProcessorEditor::Surface::~Surface() = default;

void VelmoraAudioProcessorEditor::Surface::resized()
{
    // Every resize lays out the whole surface again, including the panel rectangles that paint
    // reads below.
    owner.layoutSurface();
}

void VelmoraAudioProcessorEditor::Surface::paint (juce::Graphics& g)
{
    using namespace velmora;
    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());

    // Vertical gradient from the top of the surface to its bottom edge.
    g.setGradientFill (juce::ColourGradient (theme::backgroundTop, 0.0f, 0.0f, theme::backgroundBottom, 0.0f, height, false));
    g.fillAll();

    const auto& band = owner.headerBand;
    g.setColour (theme::headerBand);
    g.fillRect (band);
    g.setColour (theme::hairline);
    // One-pixel hairline along the band's bottom edge, drawn over the band fill.
    g.fillRect (band.getX(), band.getBottom() - 1.0f, band.getWidth(), 1.0f);

    g.setColour (theme::textPrimary);
    g.setFont (theme::titleFont (26.0f));
    g.drawText ("VELMORA", juce::Rectangle<float> (78.0f, 12.0f, 300.0f, 32.0f), juce::Justification::centredLeft, true);

    g.setColour (theme::textMuted);
    g.setFont (theme::monoFont (10.0f));
    g.drawText ("AUDIO GRAVITY ENGINE", juce::Rectangle<float> (80.0f, 42.0f, 420.0f, 14.0f),
                juce::Justification::centredLeft, true);
    g.drawText ("v1.8d phase align", juce::Rectangle<float> (width - 160.0f, 42.0f, 140.0f, 14.0f),
                juce::Justification::centredRight, true);

    // All panel bodies are drawn before any header, so no panel covers a header.
    for (const auto* panel : { &owner.physicsPanel, &owner.outputPanel, &owner.trackingPanel, &owner.alignPanel })
        theme::drawPanel (g, *panel, panelCorner);

    drawHeaderAt (g, owner.trackingPanel, "Signal Tracking", theme::accentTracking);
    drawHeaderAt (g, owner.alignPanel, "Phase Align", theme::accentAlign);
    drawHeaderAt (g, owner.physicsPanel, "Physics", theme::accentPhysics);
    drawHeaderAt (g, owner.outputPanel, "Output", theme::accentOutput);
}
