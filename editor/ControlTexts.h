#pragma once

// What the window writes on and beside each parameter's control: a knob's
// caption or a toggle's button text, a combo box's item texts and the
// control's help text. These are the editor's own words, not the
// parameters' (hosts show the names and choices of the parameter table), so
// they live here, in an array indexed like the parameter table.

#include "processor/ParameterTable.h"

#include <array>

namespace velmora
{
struct ControlText
{
    const char* caption = nullptr;               // knobs (shown upper-cased) and toggles; null for none
    std::array<const char*, maxChoices> items {}; // combo boxes: one text per choice, in choice order
    int numItems = 0;
    const char* tooltip = nullptr;               // UTF-8; null for none
};

namespace controlTextRows
{
template <std::size_t N>
constexpr ControlText boxItems (const char* const (&items)[N], const char* tooltip)
{
    ControlText text;
    for (std::size_t i = 0; i < N; ++i)
        text.items[i] = items[i];
    text.numItems = static_cast<int> (N);
    text.tooltip = tooltip;
    return text;
}

constexpr ControlText captioned (const char* caption, const char* tooltip = nullptr)
{
    ControlText text;
    text.caption = caption;
    text.tooltip = tooltip;
    return text;
}

// Shared by the Align Phase knob and the Guard toggle. "\xc2\xb0" is the
// degree sign in UTF-8.
constexpr const char* alignPhaseHelp =
    "Advanced: sets the target phase between kick and bass. Values near 180\xc2\xb0 partially cancel "
    "the low end. Cancel Guard limits the loss to about 6 dB.";

constexpr PerParameter<ControlText> makeControlTexts()
{
    using namespace param;
    PerParameter<ControlText> t {};

    t[mass] = captioned ("Mass");
    t[pull] = captioned ("Pull  (Warp)");
    t[orbit] = captioned ("Orbit  (Rebound)");
    t[horizon] = captioned ("Event Horizon");
    t[mix] = captioned ("MIX");
    t[scEnable] = captioned ("External Sidechain");
    t[elasticity] = captioned ("Elasticity");
    t[polarity] = captioned ("Outfall",
                             "Off = Infall (delay shortens, pitch-up). On = Outfall (delay lengthens, pitch-down).");
    t[gravityWidth] = captioned ("Gravity Width");
    t[horizonMode] = boxItems ({ "Low", "High", "Band" },
                               "Event Horizon mode: which band falls into the gravity well (Low / High / Band "
                               "around the frequency).");
    t[horizonSlope] = boxItems ({ "12 dB", "24 dB" },
                                "Event Horizon slope: 12 or 24 dB per octave. The unaffected band stays phase-aligned.");
    t[detectMode] = boxItems ({ "Hit", "Follow" },
                              "Hit = original transient detector. Follow = Mass follows the level of one frequency "
                              "band continuously (quiet = small, loud = big, nothing is missed).");
    t[freqSource] = boxItems ({ "Manual", "Auto-Track" },
                              "Manual = Trigger Freq knob. Auto-Track = the plug-in finds the dominant frequency of "
                              "the input by itself.");
    t[triggerFreq] = captioned ("Trigger Freq");
    t[triggerWidth] = captioned ("Width (Q)");
    t[followThresh] = captioned ("Threshold");
    t[followRange] = captioned ("Range");
    t[followRise] = captioned ("Rise Only",
                               "On: only rises of the band level make Mass (hits); a sustained tone fades out. Off: "
                               "Mass follows the absolute band level.");
    t[followRelease] = captioned ("Release");
    t[horizonSource] = boxItems ({ "Horizon: Manual", "Horizon: Follow" },
                                 "Follow = the Event Horizon frequency is set automatically to the trigger / tracked "
                                 "frequency.");
    t[trackThresh] = captioned ("Track Thr");
    t[trackSpeed] = captioned ("Track Speed");
    t[trackHold] = captioned ("Track Hold");
    t[scFallback] = captioned ("Sidechain fallback",
                               "If External Sidechain is on but the host sends silence for 0.5 s, listen to the main "
                               "input instead.");
    t[alignMode] = boxItems ({ "Off", "Quadrature", "Constructive", "Custom (advanced)" },
                             "Phase Align: only a time offset on the main input (no gain, ducking or EQ). Needs "
                             "Detect = Follow and kick on the sidechain. Quadrature = bass 90 deg to the kick "
                             "(energy-neutral, de-mud). Constructive = in phase. Custom = your own target phase.");
    t[alignPhase] = captioned ("Align Phase", alignPhaseHelp);
    t[alignGuard] = captioned ("Guard", alignPhaseHelp);
    t[alignAttack] = boxItems ({ "Smooth", "Balanced", "Punchy" },
                               "How fast the correction is applied after a hit. Punchy = cleanest kick onset, but the "
                               "bass pitch moves more while it is corrected. Smooth = gentlest on the bass, but the "
                               "first 20-40 ms of the kick are corrected less. Balanced = in between.");
    return t;
}
} // namespace controlTextRows

inline constexpr PerParameter<ControlText> controlTexts = controlTextRows::makeControlTexts();

namespace controlTextRows
{
/** Every combo box lists exactly its parameter's choices (the box's
    attachment maps item i + 1 to choice i), and only choices have boxes. */
constexpr bool itemsMatchChoices()
{
    for (const auto& p : parameterTable)
    {
        const auto& text = controlTexts[static_cast<std::size_t> (p.index)];
        const auto expected = p.kind == ParameterKind::choice ? p.numChoices : 0;
        if (text.numItems != expected)
            return false;
        for (int i = 0; i < text.numItems; ++i)
            if (text.items[static_cast<std::size_t> (i)] == nullptr)
                return false;
    }
    return true;
}
} // namespace controlTextRows

static_assert (controlTextRows::itemsMatchChoices(), "each combo box must list its parameter's choices");

// The Pull knob's caption and help text while Phase Align corrects (the
// knob then sets how much of the correction is applied).
inline constexpr const char* correctionCaption = "CORRECTION";
inline constexpr const char* correctionTooltip =
    "Correction: how much of the calculated phase correction is applied. 1.0 = full correction (recommended for "
    "demudding). Lower values correct only that fraction, so the phase is not fully aligned.";
} // namespace velmora
