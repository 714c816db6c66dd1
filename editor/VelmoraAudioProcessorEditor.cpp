// The editor's life: building the window in order, its size and scale, the
// freeze double click, and taking it down.

#include "editor/VelmoraAudioProcessorEditor.h"

#include "VelmoraAudioProcessor.h"
#include "editor/ControlTexts.h"
#include "editor/Palette.h"
#include "editor/UiWidthFile.h"
#include "processor/WindowWidth.h"

#include <cmath>

namespace
{
using Editor = VelmoraAudioProcessorEditor;
using namespace velmora;

constexpr double aspectRatio = static_cast<double> (Editor::surfaceWidth) / Editor::surfaceHeight;

// The resize limits: the whole heights that the width limits allow.
constexpr int minimumHeight = windowWidth::minimum * Editor::surfaceHeight / Editor::surfaceWidth; // 393
constexpr int maximumHeight = windowWidth::maximum * Editor::surfaceHeight / Editor::surfaceWidth; // 1312

int heightForWidth (int width)
{
    return juce::roundToInt (static_cast<float> (width) * static_cast<float> (Editor::surfaceHeight)
                             / static_cast<float> (Editor::surfaceWidth));
}
} // namespace

VelmoraAudioProcessorEditor::VelmoraAudioProcessorEditor (VelmoraAudioProcessor& processor)
    : juce::AudioProcessorEditor (processor),
      processorRef (processor),
      presetBrowser (processor.presetManager)
{
    using namespace velmora::param;

    setLookAndFeel (&lookAndFeel);
    // The editor and its surface paint every pixel, and the well paints the
    // header band under itself: the host need not paint behind the editor,
    // nor the surface behind the well, when the well repaints.
    setOpaque (true);
    gravityWell.setBackgroundColour (theme::headerBand);

    surface.addAndMakeVisible (logo);
    surface.addAndMakeVisible (gravityWell);
    surface.addAndMakeVisible (presetBrowser);

    for (std::size_t i = 0; i < physicsKnobs.size(); ++i)
        setupKnob (physicsKnobs[i], physicsKnobParameters[i], 1);

    setupMixSlider();

    scEnableAttachment = setupToggle (scEnableToggle, scEnable, theme::accentOutput);
    polarityAttachment = setupToggle (polarityToggle, polarity, theme::accentWarning);
    horizonModeAttachment = setupComboBox (horizonModeBox, horizonMode);
    horizonSlopeAttachment = setupComboBox (horizonSlopeBox, horizonSlope);

    for (std::size_t i = 0; i < trackingKnobs.size(); ++i)
        setupKnob (trackingKnobs[i], trackingKnobParameters[i], 2);

    detectModeAttachment = setupComboBox (detectModeBox, detectMode);
    freqSourceAttachment = setupComboBox (freqSourceBox, freqSource);
    horizonSourceAttachment = setupComboBox (horizonSourceBox, horizonSource);
    followRiseAttachment = setupToggle (followRiseToggle, followRise, theme::accentOutput);
    scFallbackAttachment = setupToggle (scFallbackToggle, scFallback, theme::accentOutput);

    setupKnob (alignPhaseKnob, alignPhase, 3);
    alignModeAttachment = setupComboBox (alignModeBox, alignMode);
    alignAttackAttachment = setupComboBox (alignAttackBox, alignAttack);
    alignGuardAttachment = setupToggle (alignGuardToggle, alignGuard, theme::accentOutput);

    setupStatusLabels();

    addAndMakeVisible (surface);

    // JUCE 7 tells a component of its look-and-feel only when the
    // look-and-feel is set, not when the component moves into a parent that
    // has one. Widgets that copy colours when they make their parts (a
    // slider's value box takes its outline and text colours) would keep the
    // default look's colours, so the whole tree hears of it once it stands.
    sendLookAndFeelChange();

    applyInitialSize();
}

VelmoraAudioProcessorEditor::~VelmoraAudioProcessorEditor()
{
    if (constructed)
        writeUiWidthFile (getUiWidthFile(), getWidth());

    setLookAndFeel (nullptr);
}

juce::String VelmoraAudioProcessorEditor::buttonText (velmora::param::Index index)
{
    return controlTexts[index].caption;
}

void VelmoraAudioProcessorEditor::applyInitialSize()
{
    auto width = processorRef.uiWidth.load();
    if (! processorRef.uiWidthSet.load())
        if (const auto remembered = readUiWidthFile (getUiWidthFile()); remembered >= 1)
            width = remembered;
    width = windowWidth::limited (width);

    setResizable (true, true);
    // This already resizes the editor to the minimum; resized() keeps that
    // from the processor because construction has not finished.
    setResizeLimits (windowWidth::minimum, minimumHeight, windowWidth::maximum, maximumHeight);
    getConstrainer()->setFixedAspectRatio (aspectRatio);
    setSize (width, heightForWidth (width));

    constructed = true;
    processorRef.uiWidth.exchange (getWidth());
    processorRef.uiWidthSet.exchange (true);
}

void VelmoraAudioProcessorEditor::resized()
{
    // The editor itself must stay untransformed (the host may scale it), so
    // the scale goes on the surface. A window of no width would make the
    // transform singular: the surface then keeps the scale it had.
    if (getWidth() > 0)
    {
        const auto scale = static_cast<float> (getWidth()) / static_cast<float> (surfaceWidth);
        surface.setTransform (juce::AffineTransform::scale (scale, scale));
    }
    surface.setBounds (0, 0, surfaceWidth, surfaceHeight);

    if (constructed && getWidth() >= windowWidth::minimum)
    {
        processorRef.uiWidth.exchange (getWidth());
        processorRef.uiWidthSet.exchange (true);
    }
}

void VelmoraAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Shows only where the scaled surface does not reach: a rounding sliver
    // at the bottom, or more when the host gives a window of another shape.
    // Pixels the surface covers whole it paints opaquely itself, so they are
    // left out: a refresh that repaints the well then fills nothing twice.
    const auto covered = getLocalArea (&surface, surface.getLocalBounds().toFloat());
    g.excludeClipRegion (juce::Rectangle<int>::leftTopRightBottom (
        static_cast<int> (std::ceil (covered.getX())), static_cast<int> (std::ceil (covered.getY())),
        static_cast<int> (std::floor (covered.getRight())), static_cast<int> (std::floor (covered.getBottom()))));
    g.fillAll (theme::backgroundTop);
}

void VelmoraAudioProcessorEditor::mouseDoubleClick (const juce::MouseEvent& event)
{
    // Only clicks that no control takes get here: on the well, the logo or
    // bare background.
    if (wellBounds.contains (event.getEventRelativeTo (&surface).position))
    {
        gravityWell.frozen = ! gravityWell.frozen;
        gravityWell.repaint();
    }
}

// Defined beside the window rather than with the processor, so that the
// processor's code never depends on the editor's: only this one call does.
juce::AudioProcessorEditor* VelmoraAudioProcessor::createEditor()
{
    return new VelmoraAudioProcessorEditor (*this);
}
