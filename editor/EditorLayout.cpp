// Where everything sits on the 780 x 656 surface. The surface never changes
// size (the window scales it), so this runs once per editor; the rectangles
// come from slicing the surface, the controls from slicing their panels.

#include "editor/VelmoraAudioProcessorEditor.h"

#include <algorithm>

namespace
{
// The surface's rows and columns.
constexpr int sideMargin = 20;
constexpr int headerStripHeight = 70; // title, logo and preset bar
constexpr int topRowHeight = 198;     // Output panel and gravity well
constexpr int gapBelowTopRow = 20;
constexpr int bottomMargin = 20;
constexpr int trackingPanelHeight = 170;
constexpr int panelGap = 10;
constexpr int wellWidth = 509;

// Header strip.
constexpr int logoIndent = 20;
constexpr int presetBarWidth = 510;

// Knob rows: eight columns across the content less an inset at each end.
constexpr int columnsPerRow = 8;
constexpr int columnInset = 8;
constexpr int maxKnobWidth = 88;
constexpr int captionHeight = 16;
constexpr int captionToSlider = 5;
constexpr int sliderHeight = 84;

// Inside the panels: below the section header.
constexpr int panelContentTop = 32;
constexpr int physicsCaptionTop = 44;
constexpr int outputInset = 14;
constexpr int outputContentTop = 34;

void placeKnob (VelmoraAudioProcessorEditor::Knob& knob, juce::Rectangle<int> column)
{
    knob.label.setBounds (column.removeFromTop (captionHeight));
    column.removeFromTop (captionToSlider);
    knob.slider.setBounds (column.removeFromTop (sliderHeight));
}

template <std::size_t N>
void placeKnobRow (std::array<VelmoraAudioProcessorEditor::Knob, N>& knobs, juce::Rectangle<int> panel,
                   int captionTop, int pitch)
{
    const auto width = std::min (pitch, maxKnobWidth);
    for (std::size_t i = 0; i < N; ++i)
    {
        const auto columnX = panel.getX() + columnInset + static_cast<int> (i) * pitch;
        placeKnob (knobs[i], { columnX + (pitch - width) / 2, captionTop, width, captionHeight + captionToSlider + sliderHeight });
    }
}
} // namespace

void VelmoraAudioProcessorEditor::layoutSurface()
{
    auto area = surface.getLocalBounds();
    const auto headerStrip = area.removeFromTop (headerStripHeight).reduced (sideMargin, 0);
    auto topRow = area.removeFromTop (topRowHeight).reduced (sideMargin, 0);
    area.removeFromTop (gapBelowTopRow);
    area.removeFromBottom (bottomMargin);
    area = area.reduced (sideMargin, 0);
    const auto tracking = area.removeFromBottom (trackingPanelHeight);
    area.removeFromBottom (panelGap);
    auto middleRow = area;

    const auto well = topRow.removeFromRight (wellWidth);
    topRow.removeFromRight (panelGap);
    const auto output = topRow;

    const auto pitch = (tracking.getWidth() - 2 * columnInset) / columnsPerRow;
    const auto physics = middleRow.removeFromLeft (6 * pitch + 2 * columnInset);
    middleRow.removeFromLeft (panelGap);
    const auto align = middleRow;

    headerBand = surface.getLocalBounds().withBottom (well.getBottom() + panelGap).toFloat();
    wellBounds = well.toFloat();
    outputPanel = output.toFloat();
    physicsPanel = physics.toFloat();
    alignPanel = align.toFloat();
    trackingPanel = tracking.toFloat();

    logo.setBounds (headerStrip.getX() + logoIndent, 13, 27, 31);
    presetBrowser.setBounds (headerStrip.getRight() - presetBarWidth, 12, presetBarWidth, 28);
    gravityWell.setBounds (well);

    // Output: the mix slider, the two switches, the crossover's two boxes.
    auto column = output.reduced (outputInset, 0).withTrimmedTop (outputContentTop);
    mixKnob.label.setBounds (column.removeFromTop (14));
    mixKnob.slider.setBounds (column.removeFromTop (44));
    column.removeFromTop (10);
    scEnableToggle.setBounds (column.removeFromTop (22));
    column.removeFromTop (4);
    polarityToggle.setBounds (column.removeFromTop (22));
    column.removeFromTop (12);
    auto crossoverRow = column.removeFromTop (24);
    horizonModeBox.setBounds (crossoverRow.removeFromLeft (94));
    crossoverRow.removeFromLeft (4);
    horizonSlopeBox.setBounds (crossoverRow);

    placeKnobRow (physicsKnobs, physics, physics.getY() + physicsCaptionTop, pitch);

    // Signal Tracking: a row of boxes and switches with the two status
    // lines at its end, the knobs below it.
    auto row = tracking.reduced (columnInset, 0).withTrimmedTop (panelContentTop).withHeight (26);
    detectModeBox.setBounds (row.removeFromLeft (80));
    row.removeFromLeft (6);
    freqSourceBox.setBounds (row.removeFromLeft (100));
    row.removeFromLeft (6);
    horizonSourceBox.setBounds (row.removeFromLeft (150));
    row.removeFromLeft (6);
    followRiseToggle.setBounds (row.removeFromLeft (90));
    scFallbackToggle.setBounds (row.removeFromLeft (126));
    frequencyLabel.setBounds (row.removeFromTop (13));
    sidechainLabel.setBounds (row);

    placeKnobRow (trackingKnobs, tracking, row.getBottom() + 2, pitch);

    // Phase Align: the mode box across, then the controls on the left and
    // the Align Phase knob on the right, standing on the panel's bottom.
    auto content = align.reduced (columnInset, 0).withTrimmedTop (panelContentTop);
    alignModeBox.setBounds (content.removeFromTop (24));
    auto knobColumn = content.removeFromRight (64);
    content.removeFromRight (4);
    content.removeFromTop (6);
    alignAttackBox.setBounds (content.removeFromTop (24));
    content.removeFromTop (4);
    alignGuardToggle.setBounds (content.removeFromTop (22));
    content.removeFromTop (4);
    sumLabel.setBounds (content.removeFromTop (18));
    alignStatusLabel.setBounds (content.removeFromTop (32));
    knobColumn.removeFromBottom (4);
    placeKnob (alignPhaseKnob, knobColumn.removeFromBottom (captionHeight + captionToSlider + sliderHeight));
}
