// The window's controls as a user meets them: where each sits, what it
// says, which parameter it moves, and its help text.
#include "EditorFixture.h"
#include "editor/Palette.h"
#include "editor/ThemeFonts.h"

#include <functional>
#include <vector>

namespace
{
using velmora::test::EditorFixture;
using Editor = VelmoraAudioProcessorEditor;
using Rect = juce::Rectangle<int>;

using ControlTree = EditorFixture;

// Bounds are in surface coordinates at the surface's own 780-pixel width. Each listed control must
// be a direct, visible child of the surface.
TEST_F (ControlTree, EveryControlSitsAtItsPlaceOnTheSurface)
{
    auto& e = openEditor();
    const std::vector<std::pair<juce::Component*, Rect>> expected {
        { &e.logo, { 40, 13, 27, 31 } },
        { &e.presetBrowser, { 250, 12, 510, 28 } },
        { &e.gravityWell, { 251, 70, 509, 198 } },
        { &e.physicsKnobs[0].label, { 29, 332, 88, 16 } },     { &e.physicsKnobs[0].slider, { 29, 353, 88, 84 } },
        { &e.physicsKnobs[1].label, { 119, 332, 88, 16 } },    { &e.physicsKnobs[1].slider, { 119, 353, 88, 84 } },
        { &e.physicsKnobs[2].label, { 209, 332, 88, 16 } },    { &e.physicsKnobs[2].slider, { 209, 353, 88, 84 } },
        { &e.physicsKnobs[3].label, { 299, 332, 88, 16 } },    { &e.physicsKnobs[3].slider, { 299, 353, 88, 84 } },
        { &e.physicsKnobs[4].label, { 389, 332, 88, 16 } },    { &e.physicsKnobs[4].slider, { 389, 353, 88, 84 } },
        { &e.physicsKnobs[5].label, { 479, 332, 88, 16 } },    { &e.physicsKnobs[5].slider, { 479, 353, 88, 84 } },
        { &e.trackingKnobs[0].label, { 29, 526, 88, 16 } },    { &e.trackingKnobs[0].slider, { 29, 547, 88, 84 } },
        { &e.trackingKnobs[1].label, { 119, 526, 88, 16 } },   { &e.trackingKnobs[1].slider, { 119, 547, 88, 84 } },
        { &e.trackingKnobs[2].label, { 209, 526, 88, 16 } },   { &e.trackingKnobs[2].slider, { 209, 547, 88, 84 } },
        { &e.trackingKnobs[3].label, { 299, 526, 88, 16 } },   { &e.trackingKnobs[3].slider, { 299, 547, 88, 84 } },
        { &e.trackingKnobs[4].label, { 389, 526, 88, 16 } },   { &e.trackingKnobs[4].slider, { 389, 547, 88, 84 } },
        { &e.trackingKnobs[5].label, { 479, 526, 88, 16 } },   { &e.trackingKnobs[5].slider, { 479, 547, 88, 84 } },
        { &e.trackingKnobs[6].label, { 569, 526, 88, 16 } },   { &e.trackingKnobs[6].slider, { 569, 547, 88, 84 } },
        { &e.trackingKnobs[7].label, { 659, 526, 88, 16 } },   { &e.trackingKnobs[7].slider, { 659, 547, 88, 84 } },
        { &e.alignPhaseKnob.label, { 688, 347, 64, 16 } },     { &e.alignPhaseKnob.slider, { 688, 368, 64, 84 } },
        { &e.mixKnob.label, { 34, 104, 193, 14 } },            { &e.mixKnob.slider, { 34, 118, 193, 44 } },
        { &e.scEnableToggle, { 34, 172, 193, 22 } },
        { &e.polarityToggle, { 34, 198, 193, 22 } },
        { &e.followRiseToggle, { 376, 498, 90, 26 } },
        { &e.scFallbackToggle, { 466, 498, 126, 26 } },
        { &e.alignGuardToggle, { 594, 378, 90, 22 } },
        { &e.horizonModeBox, { 34, 232, 94, 24 } },
        { &e.horizonSlopeBox, { 132, 232, 95, 24 } },
        { &e.detectModeBox, { 28, 498, 80, 26 } },
        { &e.freqSourceBox, { 114, 498, 100, 26 } },
        { &e.horizonSourceBox, { 220, 498, 150, 26 } },
        { &e.alignModeBox, { 594, 320, 158, 24 } },
        { &e.alignAttackBox, { 594, 350, 90, 24 } },
        { &e.frequencyLabel, { 592, 498, 160, 13 } },
        { &e.sidechainLabel, { 592, 511, 160, 13 } },
        { &e.sumLabel, { 594, 404, 90, 18 } },
        { &e.alignStatusLabel, { 594, 422, 90, 32 } },
    };

    // Structured bindings walk each pair, so one loop checks position, parent and visibility for
    // every control.
    for (const auto& [component, bounds] : expected)
    {
        // The streamed text prints both rectangles, so a failing placement can be read directly
        // from the output.
        EXPECT_EQ (component->getBounds(), bounds) << component->getBounds().toString() << " expected " << bounds.toString();
        EXPECT_EQ (component->getParentComponent(), &e.surface);
        EXPECT_TRUE (component->isVisible());
    }
    // Equal counts, together with the parent check above, mean the surface holds exactly these
    // controls and nothing else.
    EXPECT_EQ (e.surface.getNumChildComponents(), static_cast<int> (expected.size()));
}

TEST_F (ControlTree, ThePanelsAndTheHeaderBand)
{
    auto& e = openEditor();
    using R = juce::Rectangle<float>;
    // The header band spans the full width and ends at the bottom of the well and output panels
    // (70 + 198 = 268) plus 10 pixels, giving 278.
    EXPECT_EQ (e.headerBand, R (0, 0, 780, 278));
    EXPECT_EQ (e.wellBounds, R (251, 70, 509, 198));
    EXPECT_EQ (e.outputPanel, R (20, 70, 221, 198));
    EXPECT_EQ (e.physicsPanel, R (20, 288, 556, 168));
    EXPECT_EQ (e.alignPanel, R (586, 288, 174, 168));
    EXPECT_EQ (e.trackingPanel, R (20, 466, 740, 170));
    // The height of 656 is the tracking panel's bottom edge (466 + 170 = 636) plus the same
    // 20-pixel margin the panels keep on the left.
    EXPECT_EQ (e.surface.getBounds(), Rect (0, 0, 780, 656));
}

// Bottom to top: later children paint over earlier ones and take clicks first.
TEST_F (ControlTree, ChildrenLieInTheOrderTheyWereAdded)
{
    auto& e = openEditor();
    // These three are added first, so every control added later lies above them.
    std::vector<juce::Component*> expected { &e.logo, &e.gravityWell, &e.presetBrowser };
    // Each knob adds its slider before its label, so the label lies above its slider.
    for (auto& knob : e.physicsKnobs)
        expected.insert (expected.end(), { &knob.slider, &knob.label });
    // The output panel's controls follow the physics knobs, before the tracking row.
    expected.insert (expected.end(), { &e.mixKnob.slider, &e.mixKnob.label, &e.scEnableToggle, &e.polarityToggle,
                                       &e.horizonModeBox, &e.horizonSlopeBox });
    for (auto& knob : e.trackingKnobs)
        expected.insert (expected.end(), { &knob.slider, &knob.label });
    expected.insert (expected.end(), { &e.detectModeBox, &e.freqSourceBox, &e.horizonSourceBox, &e.followRiseToggle,
                                       &e.scFallbackToggle, &e.alignPhaseKnob.slider, &e.alignPhaseKnob.label,
                                       &e.alignModeBox, &e.alignAttackBox, &e.alignGuardToggle, &e.sumLabel,
                                       &e.alignStatusLabel, &e.frequencyLabel, &e.sidechainLabel });

    // ASSERT stops the test if the counts differ, because the loop below would otherwise index
    // expected past its end.
    ASSERT_EQ (e.surface.getNumChildComponents(), static_cast<int> (expected.size()));
    for (int i = 0; i < e.surface.getNumChildComponents(); ++i)
        EXPECT_EQ (e.surface.getChildComponent (i), expected[static_cast<std::size_t> (i)]) << "child " << i;

    // The editor holds the surface and, above it, the corner resizer.
    ASSERT_EQ (e.getNumChildComponents(), 2);
    EXPECT_EQ (e.getChildComponent (0), &e.surface);
    // Only the type of the second child is checked here, not its position.
    EXPECT_NE (dynamic_cast<juce::ResizableCornerComponent*> (e.getChildComponent (1)), nullptr);
}

TEST_F (ControlTree, KnobCaptionsAndTheirStyle)
{
    auto& e = openEditor();
    const std::vector<std::pair<Editor::Knob*, const char*>> captions {
        { &e.physicsKnobs[0], "MASS" },        { &e.physicsKnobs[1], "PULL  (WARP)" },
        { &e.physicsKnobs[2], "ORBIT  (REBOUND)" }, { &e.physicsKnobs[3], "EVENT HORIZON" },
        { &e.physicsKnobs[4], "ELASTICITY" },  { &e.physicsKnobs[5], "GRAVITY WIDTH" },
        { &e.trackingKnobs[0], "TRIGGER FREQ" }, { &e.trackingKnobs[1], "WIDTH (Q)" },
        { &e.trackingKnobs[2], "THRESHOLD" },  { &e.trackingKnobs[3], "RANGE" },
        { &e.trackingKnobs[4], "RELEASE" },    { &e.trackingKnobs[5], "TRACK THR" },
        { &e.trackingKnobs[6], "TRACK SPEED" }, { &e.trackingKnobs[7], "TRACK HOLD" },
        { &e.alignPhaseKnob, "ALIGN PHASE" },
    };

    // Every rotary knob, including the align knob, shares one caption style and one slider style.
    // Mix is checked separately below.
    for (const auto& [knob, caption] : captions)
    {
        EXPECT_EQ (knob->label.getText(), caption);
        // The caption's font size and role are stored as component properties rather than read
        // from a font, and every knob caption has role 0.
        EXPECT_EQ (static_cast<double> (knob->label.getProperties()["fontHeight"]), 9.5);
        EXPECT_EQ (static_cast<int> (knob->label.getProperties()[velmora::theme::kFontRole]), 0);
        EXPECT_EQ (knob->label.findColour (juce::Label::textColourId), velmora::theme::textPrimary);
        EXPECT_EQ (knob->slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob->slider.getTextBoxWidth(), 88);
        EXPECT_EQ (knob->slider.getTextBoxHeight(), 20);
        EXPECT_TRUE (knob->slider.isTextBoxEditable());
        // EXPECT_FLOAT_EQ allows only four units in the last place, so the editor must produce
        // these arc angles almost exactly.
        EXPECT_FLOAT_EQ (knob->slider.getRotaryParameters().startAngleRadians, 3.9269909858703613f);
        EXPECT_FLOAT_EQ (knob->slider.getRotaryParameters().endAngleRadians, 8.63938045501709f);
    }

    // A module property of 1 marks the physics knobs, 2 the tracking knobs and 3 the align knob.
    for (auto& knob : e.physicsKnobs)
    {
        EXPECT_EQ (static_cast<int> (knob.slider.getProperties()["module"]), 1);
        EXPECT_EQ (knob.slider.findColour (juce::Slider::rotarySliderFillColourId), velmora::theme::accentPhysics);
        // Only the first physics knob, MASS, has the hero flag set.
        EXPECT_EQ (static_cast<bool> (knob.slider.getProperties()["hero"]), &knob == &e.physicsKnobs[0]);
    }
    for (auto& knob : e.trackingKnobs)
        EXPECT_EQ (static_cast<int> (knob.slider.getProperties()["module"]), 2);
    EXPECT_EQ (static_cast<int> (e.alignPhaseKnob.slider.getProperties()["module"]), 3);
    EXPECT_EQ (e.alignPhaseKnob.slider.findColour (juce::Slider::rotarySliderFillColourId), velmora::theme::accentAlign);

    EXPECT_EQ (e.mixKnob.label.getText(), "MIX");
    EXPECT_EQ (e.mixKnob.label.findColour (juce::Label::textColourId), velmora::theme::textMuted);
    // Mix is a horizontal bar in the output panel, not a rotary knob, and carries no module
    // property at all.
    EXPECT_EQ (e.mixKnob.slider.getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_FALSE (e.mixKnob.slider.getProperties().contains ("module"));
}

TEST_F (ControlTree, ComboBoxesListTheChoicesUnderTheirOwnTexts)
{
    auto& e = openEditor();
    const std::vector<std::pair<juce::ComboBox*, juce::StringArray>> boxes {
        { &e.horizonModeBox, { "Low", "High", "Band" } },
        { &e.horizonSlopeBox, { "12 dB", "24 dB" } },
        { &e.detectModeBox, { "Hit", "Follow" } },
        { &e.freqSourceBox, { "Manual", "Auto-Track" } },
        { &e.horizonSourceBox, { "Horizon: Manual", "Horizon: Follow" } },
        { &e.alignModeBox, { "Off", "Quadrature", "Constructive", "Custom (advanced)" } },
        { &e.alignAttackBox, { "Smooth", "Balanced", "Punchy" } },
    };

    // Each box must list exactly these texts in this order.
    for (const auto& [box, items] : boxes)
    {
        // ASSERT keeps the item loop from reading past the box's items when the counts differ.
        ASSERT_EQ (box->getNumItems(), items.size());
        for (int i = 0; i < items.size(); ++i)
        {
            EXPECT_EQ (box->getItemText (i), items[i]);
            // Item ids start at 1 because JUCE reserves id 0 for no selection. A choice's index is
            // therefore its id minus 1.
            EXPECT_EQ (box->getItemId (i), i + 1);
        }
        // Every box shares the same outline and arrow colours.
        EXPECT_EQ (box->findColour (juce::ComboBox::outlineColourId), juce::Colour (0x808FA3B8u));
        EXPECT_EQ (box->findColour (juce::ComboBox::arrowColourId), velmora::theme::accentSave);
    }
}

// Each of the 28 parameters moves exactly its control, and the control
// moves the parameter back.
TEST_F (ControlTree, EveryParameterDrivesItsControl)
{
    auto& e = openEditor();
    // Each reader captures its control by reference and returns what the control shows as a
    // double. This lets sliders, toggles and boxes all be compared against one number.
    const auto slider = [] (juce::Slider& s) { return [&s] { return s.getValue(); }; };
    const auto toggle = [] (juce::Button& b) { return [&b] { return b.getToggleState() ? 1.0 : 0.0; }; };
    // A box shows its choice index as the selected id minus 1, which undoes the 1-based ids.
    const auto box = [] (juce::ComboBox& c) { return [&c] { return c.getSelectedId() - 1.0; }; };

    // plain is the value the control should then show, for example 600 for orbit, not a 0-to-1
    // fraction.
    struct Row { const char* id; float plain; std::function<double()> shown; };
    const std::vector<Row> rows {
        { "mass", 0.25f, slider (e.physicsKnobs[0].slider) },       { "pull", 0.75f, slider (e.physicsKnobs[1].slider) },
        { "orbit", 600.0f, slider (e.physicsKnobs[2].slider) },     { "horizon", 250.0f, slider (e.physicsKnobs[3].slider) },
        { "mix", 0.4f, slider (e.mixKnob.slider) },                 { "scEnable", 1.0f, toggle (e.scEnableToggle) },
        { "elasticity", 0.6f, slider (e.physicsKnobs[4].slider) },  { "polarity", 1.0f, toggle (e.polarityToggle) },
        { "gravityWidth", 0.5f, slider (e.physicsKnobs[5].slider) }, { "horizonMode", 2.0f, box (e.horizonModeBox) },
        { "horizonSlope", 1.0f, box (e.horizonSlopeBox) },          { "detectMode", 0.0f, box (e.detectModeBox) },
        { "freqSource", 0.0f, box (e.freqSourceBox) },              { "triggerFreq", 120.0f, slider (e.trackingKnobs[0].slider) },
        { "triggerWidth", 2.5f, slider (e.trackingKnobs[1].slider) }, { "followThresh", -30.0f, slider (e.trackingKnobs[2].slider) },
        { "followRange", 20.0f, slider (e.trackingKnobs[3].slider) }, { "followRise", 0.0f, toggle (e.followRiseToggle) },
        { "followRelease", 100.0f, slider (e.trackingKnobs[4].slider) }, { "horizonSource", 0.0f, box (e.horizonSourceBox) },
        { "trackThresh", -40.0f, slider (e.trackingKnobs[5].slider) }, { "trackSpeed", 8.0f, slider (e.trackingKnobs[6].slider) },
        { "trackHold", 200.0f, slider (e.trackingKnobs[7].slider) }, { "scFallback", 1.0f, toggle (e.scFallbackToggle) },
        { "alignMode", 3.0f, box (e.alignModeBox) },                { "alignPhase", -45.0f, slider (e.alignPhaseKnob.slider) },
        { "alignGuard", 0.0f, toggle (e.alignGuardToggle) },        { "alignAttack", 2.0f, box (e.alignAttackBox) },
    };
    // There are 28 rows, one per parameter, so the assert catches a row that was added or dropped.
    ASSERT_EQ (rows.size(), 28u);

    for (const auto& row : rows)
    {
        // Reading the control before setting the parameter makes the test fail if the chosen value
        // equals the starting one. Otherwise a control that never moved would seem to follow.
        const auto before = row.shown();
        setPlain (row.id, row.plain);
        EXPECT_NE (row.shown(), before) << row.id << " did not move its control";
        // The 1e-3 tolerance absorbs float-to-double rounding, for example 0.4f read back as about
        // 0.40000001.
        EXPECT_NEAR (row.shown(), row.plain, 1.0e-3) << row.id;
    }

    // And back: the user's choice reaches the parameter.
    e.alignModeBox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (processor.parameters.getRawParameterValue ("alignMode")->load(), 1.0f);
    // The loop above set polarity to 1, so switching the toggle off must bring it back to 0.
    e.polarityToggle.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (processor.parameters.getRawParameterValue ("polarity")->load(), 0.0f);
    // The mass row left the parameter at 0.25, so moving the slider to 0.8 must store 0.8 in the
    // raw value.
    e.physicsKnobs[0].slider.setValue (0.8, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("mass")->load(), 0.8f);
}

TEST_F (ControlTree, HelpTextsAndNoOthers)
{
    auto& e = openEditor();
    // The help text contains a non-ASCII character written as escaped UTF-8 bytes, so it is built
    // with fromUTF8. The check below confirms the bytes decoded to a single character.
    const auto alignHelp = juce::String::fromUTF8 ("Advanced: sets the target phase between kick and bass. Values near "
                                                   "180\xc2\xb0 partially cancel the low end. Cancel Guard limits the loss "
                                                   "to about 6 dB.");
    // The align phase knob and the cancel guard toggle share one help text.
    const std::vector<std::pair<juce::SettableTooltipClient*, juce::String>> expected {
        { &e.polarityToggle, "Off = Infall (delay shortens, pitch-up). On = Outfall (delay lengthens, pitch-down)." },
        { &e.horizonModeBox, "Event Horizon mode: which band falls into the gravity well (Low / High / Band around the frequency)." },
        { &e.horizonSlopeBox, "Event Horizon slope: 12 or 24 dB per octave. The unaffected band stays phase-aligned." },
        { &e.detectModeBox, "Hit = original transient detector. Follow = Mass follows the level of one frequency band "
                            "continuously (quiet = small, loud = big, nothing is missed)." },
        { &e.freqSourceBox, "Manual = Trigger Freq knob. Auto-Track = the plug-in finds the dominant frequency of the input by itself." },
        { &e.horizonSourceBox, "Follow = the Event Horizon frequency is set automatically to the trigger / tracked frequency." },
        { &e.followRiseToggle, "On: only rises of the band level make Mass (hits); a sustained tone fades out. Off: Mass "
                               "follows the absolute band level." },
        { &e.scFallbackToggle, "If External Sidechain is on but the host sends silence for 0.5 s, listen to the main input instead." },
        { &e.alignModeBox, "Phase Align: only a time offset on the main input (no gain, ducking or EQ). Needs Detect = Follow "
                           "and kick on the sidechain. Quadrature = bass 90 deg to the kick (energy-neutral, de-mud). "
                           "Constructive = in phase. Custom = your own target phase." },
        { &e.alignAttackBox, "How fast the correction is applied after a hit. Punchy = cleanest kick onset, but the bass pitch "
                             "moves more while it is corrected. Smooth = gentlest on the bass, but the first 20-40 ms of the "
                             "kick are corrected less. Balanced = in between." },
        { &e.alignPhaseKnob.slider, alignHelp },
        { &e.alignGuardToggle, alignHelp },
    };

    // Each listed control must show exactly its text, compared as a whole string.
    for (const auto& [client, text] : expected)
        EXPECT_EQ (client->getTooltip(), text);
    // Confirms the escaped bytes became one code point rather than separate characters.
    EXPECT_TRUE (alignHelp.containsChar (juce::juce_wchar (0xB0)));

    // This counts every surface child with any non-empty tooltip. A help text on a control not
    // listed above makes the totals differ.
    int withHelp = 0;
    for (auto* child : e.surface.getChildren())
        if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (child); client != nullptr && client->getTooltip().isNotEmpty())
            ++withHelp;
    EXPECT_EQ (withHelp, static_cast<int> (expected.size()));

    // Nothing would show them as hover pop-ups.
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
}

// The value boxes are made before the slider joins the window: they must
// still take the window's look (no outline, the primary text colour).
TEST_F (ControlTree, ValueBoxesWearTheWindowsLook)
{
    auto& e = openEditor();
    std::vector<juce::Slider*> sliders { &e.mixKnob.slider, &e.alignPhaseKnob.slider };
    // Every physics and tracking knob is added, so all rotary and linear sliders are covered.
    for (auto& knob : e.physicsKnobs)
        sliders.push_back (&knob.slider);
    for (auto& knob : e.trackingKnobs)
        sliders.push_back (&knob.slider);

    for (auto* slider : sliders)
    {
        // The slider's text box is found as its Label child. If there were several Label children,
        // the last one would be taken.
        juce::Label* valueBox = nullptr;
        for (auto* child : slider->getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                valueBox = label;
        // ASSERT stops the test for this slider before a null value box is used.
        ASSERT_NE (valueBox, nullptr);
        // Transparent black is how this check expresses having no outline.
        EXPECT_EQ (valueBox->findColour (juce::Label::outlineColourId), juce::Colours::transparentBlack);
        EXPECT_EQ (valueBox->findColour (juce::Label::textColourId), velmora::theme::textPrimary);
        // Pointing at the editor's own look-and-feel object, not just matching colours, shows that
        // the box took on the window's look after it was made.
        EXPECT_EQ (&valueBox->getLookAndFeel(), &e.lookAndFeel);
    }
}
} // namespace
