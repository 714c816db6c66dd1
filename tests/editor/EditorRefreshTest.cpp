// The per-refresh update, driven directly: what the window shows for the
// parameters, the processor's published status and the queued frames.
#include "EditorFixture.h"
#include "editor/Palette.h"

#include <vector>

namespace
{
using velmora::AnalysisFrame;
using velmora::SidechainStatus;
using velmora::test::EditorFixture;

// The framework keeps a component's alpha in a byte.
constexpr float alphaStep = 1.0f / 255.0f;

// Each test starts with an editor already open and calls onVBlank itself, so nothing waits for a
// real display refresh.
class Refresh : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openEditor();
    }

    // The editor reads these two published values only on its next onVBlank, not when they are
    // stored.
    void publish (SidechainStatus status, float hz)
    {
        processor.sidechainStatus.store (status);
        processor.trackedFrequency.store (hz);
    }

    // Each frame's offset is (i + 1) × 0.01 ms, which marks where it lands in the scratch buffer
    // (frame 513 carries 5.13). The sum falls by 0.001 dB per frame, so the last of 600 frames
    // from -1 dB carries -1.599. A failed push ASSERT leaves only this helper, not the test.
    void queueFrames (int count, float firstSumDb = 0.0f)
    {
        for (int i = 0; i < count; ++i)
        {
            AnalysisFrame frame;
            frame.offsetMs = static_cast<float> (i + 1) * 0.01f; // tells the frames apart
            frame.sumChangeDb = firstSumDb - static_cast<float> (i) * 0.001f;
            ASSERT_EQ (processor.analysisQueue.push (&frame, 1), 1);
        }
    }

    // A knob counts as dimmed when its slider is disabled. Its slider and label must then both sit
    // at 0.35 alpha, or 1.0 otherwise, within one byte step of alpha. The label itself stays
    // enabled either way. The function returns the disabled state so callers can compare it with
    // the case table.
    bool dimmed (VelmoraAudioProcessorEditor::Knob& knob)
    {
        const bool off = ! knob.slider.isEnabled();
        EXPECT_NEAR (knob.slider.getAlpha(), off ? 0.35f : 1.0f, alphaStep);
        EXPECT_NEAR (knob.label.getAlpha(), off ? 0.35f : 1.0f, alphaStep);
        EXPECT_TRUE (knob.label.isEnabled());
        return off;
    }
};

TEST_F (Refresh, TheTrackingControlsFollowTheDetectorAndItsSources)
{
    struct Case
    {
        float detect, source, horizonSource;
        bool trigger, followKnobs, trackKnobs, horizon, followControls;
    };
    const std::vector<Case> cases {
        { 0.0f, 1.0f, 1.0f, false, false, false, true, false },  // Hit: the sources don't apply
        { 0.5f, 0.0f, 0.0f, false, false, false, true, false },  // exactly 0.5 is still Hit
        { 1.0f, 0.0f, 1.0f, true, true, false, false, true },    // Follow, Manual, crossover follows
        { 1.0f, 1.0f, 0.0f, false, true, true, true, true },     // Follow, Auto-Track, own crossover
    };

    auto& e = *editor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.detect) + " " + juce::String (c.source) + " " + juce::String (c.horizonSource));
        // These write the processor's stored values directly, bypassing the parameter objects, so
        // the refresh must read them from there.
        processor.paramValues[velmora::param::detectMode]->store (c.detect);
        processor.paramValues[velmora::param::freqSource]->store (c.source);
        processor.paramValues[velmora::param::horizonSource]->store (c.horizonSource);
        e.onVBlank();

        // Going by the table, knob 0 is live only with Follow and Manual, and knobs 1 to 4
        // whenever Detect is Follow. Knobs 5 to 7 need Follow with Auto-Track. The crossover knob
        // is dimmed only when Follow takes its crossover from the trigger.
        EXPECT_EQ (dimmed (e.trackingKnobs[0]), ! c.trigger);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ (dimmed (e.trackingKnobs[static_cast<std::size_t> (i)]), ! c.followKnobs) << i;
        for (int i = 5; i <= 7; ++i)
            EXPECT_EQ (dimmed (e.trackingKnobs[static_cast<std::size_t> (i)]), ! c.trackKnobs) << i;
        EXPECT_EQ (dimmed (e.physicsKnobs[3]), ! c.horizon);
        // These three controls are disabled outright in Hit mode but never faded: their alpha
        // stays at 1.0, unlike the knobs'.
        for (auto* control : std::initializer_list<juce::Component*> { &e.followRiseToggle, &e.freqSourceBox, &e.horizonSourceBox })
        {
            EXPECT_EQ (control->isEnabled(), c.followControls);
            EXPECT_FLOAT_EQ (control->getAlpha(), 1.0f);
        }
    }
}

TEST_F (Refresh, TheWellShowsTheCrossoverInUse)
{
    auto& e = *editor;
    setPlain ("horizon", 250.0f);
    setPlain ("horizonMode", 2.0f);
    setPlain ("horizonSlope", 1.0f);
    setPlain ("orbit", 600.0f);
    publish (SidechainStatus::signal, 87.4f);

    // With Follow and horizonSource 0, the well uses the horizon parameter's 250 Hz. With source 1
    // it takes the published 87.4 Hz.
    setPlain ("detectMode", 1.0f);
    setPlain ("horizonSource", 0.0f);
    e.onVBlank();
    EXPECT_FLOAT_EQ (e.gravityWell.horizonHz, 250.0f);
    EXPECT_EQ (e.gravityWell.horizonMode, 2);
    EXPECT_EQ (e.gravityWell.horizonSlope, 1);
    EXPECT_FLOAT_EQ (e.gravityWell.orbitMs, 600.0f);

    setPlain ("horizonSource", 1.0f);
    e.onVBlank();
    EXPECT_FLOAT_EQ (e.gravityWell.horizonHz, 87.4f);

    setPlain ("detectMode", 0.0f); // Horizon: Follow needs Follow
    e.onVBlank();
    // Back in Hit, horizonSource still reads 1, yet the well falls back to the 250 Hz parameter.
    EXPECT_FLOAT_EQ (e.gravityWell.horizonHz, 250.0f);
}

TEST_F (Refresh, TheFrequencyAndSidechainTexts)
{
    struct Case { float detect, source, hz; const char* text; };
    // Below 1000 the value shows as whole hertz, so 87.4 gives 87 and 999.6 rounds to "1000 Hz"
    // because the unit is chosen from the unrounded value. From 1000 it switches to kilohertz with
    // two decimals, so 1234.5 gives 1.23. Hit mode replaces the number altogether.
    const std::vector<Case> cases {
        { 1.0f, 1.0f, 1234.5f, "TRACKED  1.23 kHz" },
        { 1.0f, 0.0f, 87.4f, "TRIGGER  87 Hz" },
        { 1.0f, 0.0f, 999.6f, "TRIGGER  1000 Hz" },
        { 1.0f, 1.0f, 1000.0f, "TRACKED  1.00 kHz" },
        { 0.0f, 1.0f, 87.4f, "TRIGGER  (Hit mode)" },
    };
    for (const auto& c : cases)
    {
        setPlain ("detectMode", c.detect);
        setPlain ("freqSource", c.source);
        // The sidechain status is held at noBus so that only the frequency text varies across
        // these cases.
        publish (SidechainStatus::noBus, c.hz);
        editor->onVBlank();
        EXPECT_EQ (editor->frequencyLabel.getText(), c.text);
    }

    const std::vector<std::pair<int, const char*>> statuses {
        { -1, "Sidechain: no bus" }, { 0, "Sidechain: no bus" }, { 1, "Sidechain: EMPTY (host silent)" },
        { 2, "Sidechain: signal" }, { 3, "Sidechain: silent -> MAIN" }, { 7, "Sidechain: silent -> MAIN" },
    };
    for (const auto& [status, text] : statuses)
    {
        // The cast forces values outside the enum's named members. The table shows -1 handled like
        // 0 and 7 like 3.
        publish (static_cast<SidechainStatus> (status), 55.0f);
        editor->onVBlank();
        EXPECT_EQ (editor->sidechainLabel.getText(), text) << status;
    }
}

TEST_F (Refresh, PhaseAlignStatusCaptionAndControls)
{
    const auto correctionHelp = juce::String ("Correction: how much of the calculated phase correction is applied. 1.0 = "
                                              "full correction (recommended for demudding). Lower values correct only "
                                              "that fraction, so the phase is not fully aligned.");
    struct Case
    {
        float mode, detect, sidechain; SidechainStatus status;
        const char* statusText; bool correction, custom, active;
    };
    // Going by these rows, the correction caption needs a mode other than Off together with
    // Follow. The phase knob and guard toggle follow mode 3 alone, and the attack box follows any
    // mode other than Off. Each inactive row has its own reason: Hit is reported before the
    // sidechain switch, and that before silence.
    const std::vector<Case> cases {
        { 0.0f, 1.0f, 1.0f, SidechainStatus::signal, "Off", false, false, false },
        { 3.0f, 0.0f, 1.0f, SidechainStatus::signal, "inactive: Detect = Hit (needs Follow)", false, true, false },
        { 2.0f, 1.0f, 0.0f, SidechainStatus::signal, "inactive: External Sidechain is off", true, false, false },
        { 1.0f, 1.0f, 1.0f, SidechainStatus::silent, "inactive: no audio on the sidechain", true, false, false },
        { 3.0f, 1.0f, 1.0f, SidechainStatus::signal, "active", true, true, true },
    };

    auto& e = *editor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.statusText);
        setPlain ("alignMode", c.mode);
        setPlain ("detectMode", c.detect);
        setPlain ("scEnable", c.sidechain);
        publish (c.status, 80.0f);
        e.onVBlank();

        EXPECT_EQ (e.alignStatusLabel.getText(), c.statusText);
        EXPECT_EQ (e.physicsKnobs[1].label.getText(), c.correction ? "CORRECTION" : "PULL  (WARP)");
        EXPECT_EQ (e.physicsKnobs[1].slider.getTooltip(), c.correction ? correctionHelp : juce::String());
        EXPECT_EQ (dimmed (e.alignPhaseKnob), ! c.custom);
        EXPECT_EQ (e.alignGuardToggle.isEnabled(), c.custom);
        EXPECT_NEAR (e.alignGuardToggle.getAlpha(), c.custom ? 1.0f : 0.35f, alphaStep);
        EXPECT_EQ (e.alignAttackBox.isEnabled(), c.mode != 0.0f);
        EXPECT_NEAR (e.alignAttackBox.getAlpha(), c.mode != 0.0f ? 1.0f : 0.35f, alphaStep);
        EXPECT_TRUE (e.alignModeBox.isEnabled());
        // When inactive, the readout shows a placeholder in a fixed colour. The active row's
        // readout is covered by the next test.
        if (! c.active)
        {
            EXPECT_EQ (e.sumLabel.getText(), "SUM -- dB");
            EXPECT_EQ (e.sumLabel.findColour (juce::Label::textColourId), juce::Colour (0x808FA3B8u));
        }
    }
}

TEST_F (Refresh, TheSumReadoutTakesItsColourFromTheLoss)
{
    setPlain ("alignMode", 1.0f);
    setPlain ("detectMode", 1.0f);
    setPlain ("scEnable", 1.0f);
    publish (SidechainStatus::signal, 80.0f);

    // The boundaries are inclusive: -1.5 dB keeps the primary colour, and anything below it up to
    // and including -3.0 dB takes the second colour. Below -3.0 dB, such as -3.001, it takes the
    // third.
    const std::vector<std::pair<float, juce::Colour>> cases {
        { 0.0f, velmora::theme::textPrimary },     { -1.5f, velmora::theme::textPrimary },
        { -1.51f, juce::Colour (0xFFFFB020u) },    { -3.0f, juce::Colour (0xFFFFB020u) },
        { -3.001f, juce::Colour (0xFFFF4D4Du) },
    };
    for (const auto& [db, colour] : cases)
    {
        // Each case queues exactly one frame, so that frame's sum is the latest the refresh sees.
        queueFrames (1, db);
        editor->onVBlank();
        EXPECT_EQ (editor->sumLabel.findColour (juce::Label::textColourId), colour) << db;
    }

    queueFrames (1, -2.4f);
    editor->onVBlank();
    // The readout uses one decimal place.
    EXPECT_EQ (editor->sumLabel.getText(), "SUM -2.4 dB");
}

// 600 waiting frames go through the 256-frame buffer as 256, 256 and 88:
// afterwards the buffer starts with frames 513..600 and still holds 345..512.
TEST_F (Refresh, AFullQueueIsDrainedInBatchesOfTwoHundredFiftySix)
{
    auto& e = *editor;
    queueFrames (600, -1.0f);
    e.onVBlank();

    EXPECT_EQ (processor.analysisQueue.getNumReady(), 0);
    // The readout takes the newest frame of the whole drain, -1 - 599 × 0.001, not the last frame
    // of the first batch.
    EXPECT_FLOAT_EQ (e.sumChangeDb, -1.0f - 599 * 0.001f);
    EXPECT_FLOAT_EQ (e.frameScratch[0].offsetMs, 513 * 0.01f);
    EXPECT_FLOAT_EQ (e.frameScratch[87].offsetMs, 600 * 0.01f);
    EXPECT_FLOAT_EQ (e.frameScratch[88].offsetMs, 345 * 0.01f);
    EXPECT_FLOAT_EQ (e.frameScratch[255].offsetMs, 512 * 0.01f);
    EXPECT_FLOAT_EQ (e.gravityWell.latestOffsetMs, 600 * 0.01f);

    // Nothing waiting: the readout keeps its value, the animation goes on.
    const auto peak = e.gravityWell.detectorPeak = 0.5f;
    e.onVBlank();
    EXPECT_FLOAT_EQ (e.sumChangeDb, -1.0f - 599 * 0.001f);
    EXPECT_FLOAT_EQ (e.gravityWell.detectorPeak, peak * 0.9f);
}

TEST_F (Refresh, AFrozenWellDropsFramesAndReplaysNothingWhenThawed)
{
    auto& e = *editor;
    queueFrames (3, -0.5f);
    e.onVBlank();
    const auto offsetBefore = e.gravityWell.latestOffsetMs;
    const auto stepBefore = e.gravityWell.lastFrameMs;

    // While frozen, the queue is still emptied so it cannot fill up behind the well, but the
    // frames never reach the well.
    e.gravityWell.frozen = true;
    queueFrames (10, -2.0f);
    e.onVBlank();
    EXPECT_EQ (processor.analysisQueue.getNumReady(), 0);      // still drained
    EXPECT_FLOAT_EQ (e.sumChangeDb, -2.0f - 9 * 0.001f);        // the readout follows
    EXPECT_FLOAT_EQ (e.gravityWell.latestOffsetMs, offsetBefore); // the well does not
    EXPECT_EQ (e.gravityWell.lastFrameMs, stepBefore);            // nor does its animation

    e.gravityWell.frozen = false;
    // Thawing replays none of the dropped frames: the offset stays as it was while the animation
    // clock moves again.
    e.onVBlank();
    EXPECT_FLOAT_EQ (e.gravityWell.latestOffsetMs, offsetBefore);
    EXPECT_GT (e.gravityWell.lastFrameMs, stepBefore);
}

TEST_F (Refresh, ThePresetBarFollowsThePresetState)
{
    // The first refresh sets the unmodified state. Moving mass to 0.95 must then show the modified
    // mark on the next refresh.
    editor->onVBlank();
    EXPECT_FALSE (editor->presetBrowser.isShowingModified());
    setPlain ("mass", 0.95f);
    editor->onVBlank();
    EXPECT_TRUE (editor->presetBrowser.isShowingModified());
}
} // namespace
