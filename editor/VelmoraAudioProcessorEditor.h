#pragma once

#include "editor/BrandLogoComponent.h"
#include "editor/CustomLookAndFeel.h"
#include "editor/GravityWellComponent.h"
#include "editor/PresetBrowserComponent.h"
#include "engine/AnalysisFrame.h"
#include "processor/AnalysisQueue.h"
#include "processor/ParameterInfo.h"
#include "processor/WindowWidth.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class VelmoraAudioProcessor;

/** The plug-in window. Everything sits on one canvas, the Surface, at a
    fixed 780 x 656 units that is scaled as a whole to the window's width
    (468 to 1560 pixels, always at 780:656), so nothing is laid out again
    when the window is resized.

    Once per display refresh (onVBlank) the editor drains the processor's
    analysis queue into the gravity well, brings status texts and dimming up
    to date with the parameters and lets the preset bar refresh. It reads
    the processor only through atomics and the lock-free queue: nothing it
    does can make the audio thread wait or allocate.

    The members are public, in the order in which they are built, so tests
    can inspect the control tree; only the editor itself changes them. */
class VelmoraAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    // The surface's own size, in units; a window of the standard width
    // shows it pixel for pixel.
    static constexpr int surfaceWidth = velmora::windowWidth::standard;
    static constexpr int surfaceHeight = 656;

    /** The parameters of the knob rows, in the order of their arrays. */
    static constexpr std::array<velmora::param::Index, 6> physicsKnobParameters {
        velmora::param::mass, velmora::param::pull, velmora::param::orbit,
        velmora::param::horizon, velmora::param::elasticity, velmora::param::gravityWidth
    };
    static constexpr std::array<velmora::param::Index, 8> trackingKnobParameters {
        velmora::param::triggerFreq, velmora::param::triggerWidth, velmora::param::followThresh,
        velmora::param::followRange, velmora::param::followRelease, velmora::param::trackThresh,
        velmora::param::trackSpeed, velmora::param::trackHold
    };

    explicit VelmoraAudioProcessorEditor (VelmoraAudioProcessor&);
    ~VelmoraAudioProcessorEditor() override;

    /** A double click on the gravity well (surface units, left and top edges
        inside) freezes or unfreezes it. */
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Places every child of the surface and stores the panel rectangles;
        runs when the surface gets its size. */
    void layoutSurface();

    /** The per-refresh update; the display refresh calls it, tests may too. */
    void onVBlank();

    /** A rotary slider with its caption, a separate label above it. */
    struct Knob
    {
        juce::Slider slider;
        juce::Label label;
        std::unique_ptr<SliderAttachment> attachment; // last, so it goes first
    };

    void setKnobEnabled (Knob& knob, bool on);

    /** The knob of a parameter that has one (not the mix slider). */
    Knob& knobFor (velmora::param::Index);

    /** The 780 x 656 canvas every control sits on, scaled by the editor. It
        paints the background, header band, titles and panels, and takes no
        clicks itself, so a click where no child takes it reaches the editor. */
    class Surface : public juce::Component
    {
    public:
        explicit Surface (VelmoraAudioProcessorEditor& owner);
        ~Surface() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        VelmoraAudioProcessorEditor& owner;
    };

    VelmoraAudioProcessor& processorRef;
    velmora::CustomLookAndFeel lookAndFeel;
    Surface surface { *this };
    velmora::BrandLogoComponent logo;
    velmora::GravityWellComponent gravityWell;
    velmora::PresetBrowserComponent presetBrowser;
    bool constructed = false;

    // Physics and Output
    std::array<Knob, 6> physicsKnobs; // physicsKnobParameters
    Knob mixKnob;
    juce::ToggleButton scEnableToggle { buttonText (velmora::param::scEnable) };
    std::unique_ptr<ButtonAttachment> scEnableAttachment;
    juce::ToggleButton polarityToggle { buttonText (velmora::param::polarity) };
    std::unique_ptr<ButtonAttachment> polarityAttachment;
    juce::ComboBox horizonModeBox;
    juce::ComboBox horizonSlopeBox;
    std::unique_ptr<ComboBoxAttachment> horizonModeAttachment;
    std::unique_ptr<ComboBoxAttachment> horizonSlopeAttachment;

    // Signal Tracking
    std::array<Knob, 8> trackingKnobs; // trackingKnobParameters
    juce::ComboBox detectModeBox;
    juce::ComboBox freqSourceBox;
    juce::ComboBox horizonSourceBox;
    std::unique_ptr<ComboBoxAttachment> detectModeAttachment;
    std::unique_ptr<ComboBoxAttachment> freqSourceAttachment;
    std::unique_ptr<ComboBoxAttachment> horizonSourceAttachment;
    juce::ToggleButton followRiseToggle { buttonText (velmora::param::followRise) };
    juce::ToggleButton scFallbackToggle { buttonText (velmora::param::scFallback) };
    std::unique_ptr<ButtonAttachment> followRiseAttachment;
    std::unique_ptr<ButtonAttachment> scFallbackAttachment;
    juce::Label frequencyLabel;
    juce::Label sidechainLabel;
    juce::Rectangle<float> trackingPanel;

    // Phase Align
    Knob alignPhaseKnob;
    juce::ComboBox alignModeBox;
    std::unique_ptr<ComboBoxAttachment> alignModeAttachment;
    juce::ComboBox alignAttackBox;
    std::unique_ptr<ComboBoxAttachment> alignAttackAttachment;
    juce::ToggleButton alignGuardToggle { buttonText (velmora::param::alignGuard) };
    std::unique_ptr<ButtonAttachment> alignGuardAttachment;
    juce::Label sumLabel;
    juce::Label alignStatusLabel;
    juce::Rectangle<float> alignPanel;

    float sumChangeDb = 0.0f; // of the newest analysis frame drained

    // Surface units, written by layoutSurface only.
    juce::Rectangle<float> wellBounds;
    juce::Rectangle<float> physicsPanel;
    juce::Rectangle<float> outputPanel;
    juce::Rectangle<float> headerBand;

    // One drain batch, allocated with the editor so draining allocates nothing.
    std::array<velmora::AnalysisFrame, velmora::AnalysisQueue::drainBatch> frameScratch {};

    // Last, so it is destroyed first: no refresh can run on a half-destroyed editor.
    juce::VBlankAttachment vblank { this, [this] { onVBlank(); } };

private:
    static juce::String buttonText (velmora::param::Index);

    // Each control is set up from its parameter's row of the parameter and
    // control-text tables, put on the surface and attached to the parameter;
    // the toggles and boxes hand back their attachment for its member.
    void setupKnob (Knob& knob, velmora::param::Index index, int module);
    void setupMixSlider();
    std::unique_ptr<ButtonAttachment> setupToggle (juce::ToggleButton& toggle, velmora::param::Index index, juce::Colour tick);
    std::unique_ptr<ComboBoxAttachment> setupComboBox (juce::ComboBox& box, velmora::param::Index index);
    void setupStatusLabels();
    void applyInitialSize();

    void drainAnalysisQueue();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraAudioProcessorEditor)
};
