// The editor's once-per-display-refresh update: analysis frames into the
// well, status texts, dimming, the SUM readout, the well's animation and the
// preset bar. Everything is recomputed from the parameters each time, so
// automation, presets and A/B show within one refresh; the framework's
// setters ignore unchanged values, so a steady state repaints nothing but
// the well.

#include "editor/VelmoraAudioProcessorEditor.h"

#include "VelmoraAudioProcessor.h"
#include "editor/ControlTexts.h"
#include "editor/GravityWellReadouts.h"
#include "editor/Palette.h"
#include "engine/Modes.h"

namespace
{
using namespace velmora;

// Alpha for a control that does not apply. setKnobEnabled also gives it to the caption, so the
// whole knob fades.
constexpr float dimmedAlpha = 0.35f;

// Enough batches to take every frame that can wait (one slot of the ring
// always stays free), so a refresh empties the queue yet never spins while
// a fast offline render keeps filling it.
constexpr int maxBatchesPerRefresh = (AnalysisQueue::capacity + AnalysisQueue::drainBatch - 1) / AnalysisQueue::drainBatch;

// Colour of the SUM readout when the sum has dropped below -3 dB.
const juce::Colour sumLoss { 0xFFFF4D4Du };

// Hit mode shows only the trigger caption. In Follow the prefix tells an auto-tracked frequency
// from the manual trigger, e.g. follow, autoTrack off, 440 Hz gives "TRIGGER  " followed by the
// well's text for 440.
juce::String frequencyText (bool follow, bool autoTrack, float hz)
{
    if (! follow)
        return "TRIGGER  (Hit mode)";

    return juce::String (autoTrack ? "TRACKED  " : "TRIGGER  ") + wellReadout::frequencyText (hz);
}

const char* sidechainText (SidechainStatus status)
{
    // The status is read by its integer value and clamped to 0..3, so any value outside that range
    // takes the last text.
    switch (juce::jlimit (0, 3, static_cast<int> (status)))
    {
        case 0: return "Sidechain: no bus";
        case 1: return "Sidechain: EMPTY (host silent)";
        case 2: return "Sidechain: signal";
        default: return "Sidechain: silent -> MAIN";
    }
}

// The reasons are tested in a fixed order and only the first that fails is shown. With Hit
// selected and the sidechain off, the text names Hit, not the sidechain.
const char* alignStatusText (int alignMode, bool follow, bool sidechain, bool signal)
{
    if (alignMode == AlignMode::off)
        return "Off";
    if (! follow)
        return "inactive: Detect = Hit (needs Follow)";
    if (! sidechain)
        return "inactive: External Sidechain is off";
    if (! signal)
        return "inactive: no audio on the sidechain";
    return "active";
}

// -1.5 dB or above shows plain text, -3 up to -1.5 shows amber and anything lower shows the loss
// colour. For example, -2.0 dB is amber.
juce::Colour sumColour (float db)
{
    if (db >= -1.5f)
        return theme::textPrimary;
    return db >= -3.0f ? theme::amber : sumLoss;
}

// The choice of a two-way parameter from its raw value, read as a switch:
// the second above 0.5, so exactly 0.5 still reads as the first.
int twoWayChoice (float raw)
{
    return switchIsOn (raw) ? 1 : 0;
}

// Disables the control as well as fading it, so it takes no input while dimmed.
void setDimmed (juce::Component& component, bool on)
{
    component.setEnabled (on);
    component.setAlpha (on ? 1.0f : dimmedAlpha);
}
} // namespace

// Only the slider is disabled. The caption just fades, because captions take no input.
void VelmoraAudioProcessorEditor::setKnobEnabled (Knob& knob, bool on)
{
    setDimmed (knob.slider, on);
    knob.label.setAlpha (on ? 1.0f : dimmedAlpha);
}

void VelmoraAudioProcessorEditor::drainAnalysisQueue()
{
    // The batch cap keeps one refresh from looping forever while the audio side keeps refilling
    // the queue. A drain that returns nothing ends the loop early.
    for (int batch = 0; batch < maxBatchesPerRefresh; ++batch)
    {
        const auto count = processorRef.analysisQueue.drain (frameScratch.data(), AnalysisQueue::drainBatch);
        if (count == 0)
            return;

        gravityWell.pushFrames (frameScratch.data(), count);
        // Only the newest frame's sum change is kept for the readout. count is at least 1 here, so
        // count - 1 is a valid index.
        sumChangeDb = frameScratch[static_cast<std::size_t> (count - 1)].sumChangeDb;
    }
}

void VelmoraAudioProcessorEditor::onVBlank()
{
    using namespace velmora::param;
    const auto raw = [this] (Index index) { return processorRef.paramValues[index]->load(); };

    // Draining comes first, so the frames are in the well before this refresh's animation step
    // uses them.
    drainAnalysisQueue();

    const bool follow = twoWayChoice (raw (detectMode)) == DetectMode::follow;
    const bool autoTrack = twoWayChoice (raw (freqSource)) == FreqSource::autoTrack;
    // The horizon follows the tracker only in Follow mode. In Hit mode it falls back to the knob
    // even when its source says follow.
    const bool followHorizon = follow && twoWayChoice (raw (horizonSource)) == HorizonSource::follow;
    const auto publishedHz = processorRef.trackedFrequency.load (std::memory_order_relaxed);

    gravityWell.horizonMode = juce::roundToInt (raw (horizonMode));
    gravityWell.horizonSlope = juce::roundToInt (raw (horizonSlope));
    gravityWell.horizonHz = followHorizon ? publishedHz : raw (horizon);

    // The trigger frequency knob is used only in Follow mode with the manual source. Auto-tracking
    // replaces it.
    setKnobEnabled (knobFor (triggerFreq), follow && ! autoTrack);
    for (const auto index : { triggerWidth, followThresh, followRange, followRelease })
        setKnobEnabled (knobFor (index), follow);
    for (const auto index : { trackThresh, trackSpeed, trackHold })
        setKnobEnabled (knobFor (index), follow && autoTrack);
    setKnobEnabled (knobFor (horizon), ! followHorizon);
    // These three are disabled but not faded, unlike the knobs above.
    for (auto* control : std::initializer_list<juce::Component*> { &followRiseToggle, &freqSourceBox, &horizonSourceBox })
        control->setEnabled (follow);

    frequencyLabel.setText (frequencyText (follow, autoTrack, publishedHz), juce::dontSendNotification);
    const auto status = processorRef.sidechainStatus.load (std::memory_order_relaxed);
    sidechainLabel.setText (sidechainText (status), juce::dontSendNotification);

    const auto mode = juce::roundToInt (raw (alignMode));
    const bool sidechain = switchIsOn (raw (scEnable));
    // A correction is set up when a mode is chosen in Follow. It is active only when the sidechain
    // switch is on and the processor reports signal on it.
    const bool correction = mode != AlignMode::off && follow;
    const bool active = correction && sidechain && status == SidechainStatus::signal;

    // Built once, on the first refresh, and reused from then on.
    static const juce::String pullCaption = juce::String (controlTexts[pull].caption).toUpperCase();
    static const juce::String pullCorrectionTooltip (correctionTooltip);
    auto& pullKnob = knobFor (pull);
    pullKnob.label.setText (correction ? juce::String (correctionCaption) : pullCaption, juce::dontSendNotification);
    const auto tooltip = correction ? pullCorrectionTooltip : juce::String();
    // The tooltip is written only when it differs, so a steady state leaves it alone.
    if (pullKnob.slider.getTooltip() != tooltip)
        pullKnob.slider.setTooltip (tooltip);

    // Align Phase and the guard apply only in custom mode. The attack box applies in every mode
    // but off.
    setKnobEnabled (alignPhaseKnob, mode == AlignMode::custom);
    setDimmed (alignGuardToggle, mode == AlignMode::custom);
    setDimmed (alignAttackBox, mode != AlignMode::off);

    alignStatusLabel.setText (alignStatusText (mode, follow, sidechain, status == SidechainStatus::signal),
                              juce::dontSendNotification);

    // When active, e.g. -2.34 dB reads "SUM -2.3 dB" in amber. Otherwise a half-transparent muted
    // placeholder is shown.
    if (active)
    {
        sumLabel.setColour (juce::Label::textColourId, sumColour (sumChangeDb));
        sumLabel.setText ("SUM " + juce::String (sumChangeDb, 1) + " dB", juce::dontSendNotification);
    }
    else
    {
        sumLabel.setColour (juce::Label::textColourId, theme::textMuted.withAlpha (static_cast<juce::uint8> (0x80)));
        sumLabel.setText ("SUM -- dB", juce::dontSendNotification);
    }

    // The ghost's inputs are written even while frozen. Only the animation step is skipped then.
    gravityWell.orbitMs = raw (orbit);
    gravityWell.elasticity = raw (elasticity);
    if (! gravityWell.frozen)
        gravityWell.advanceAnimation (juce::Time::getMillisecondCounterHiRes());

    presetBrowser.refresh();
}
