/*
 * Turns the well's state into its readout texts and colour: the horizon title, the cutoff, the
 * mass and the Doppler shift in semitones, whose value picks both the plus sign and the colour.
 */
#include "editor/GravityWellReadouts.h"

#include "editor/Palette.h"
#include "processor/ValueTexts.h"

#include <cmath>

namespace velmora::wellReadout
{
juce::String frequencyText (float hz)
{
    return triggerFreqText (hz, 0); // the Trigger Freq knob's own text
}

juce::String horizonTitle (int mode, int slope)
{
    static const juce::String modes[] = { "HORIZON  LOW", "HORIZON  HIGH", "HORIZON  BAND" };
    return modes[juce::jlimit (0, 2, mode)] + (slope != 0 ? "  24 dB" : "  12 dB");
}

juce::String massText (float detectorPeak)
{
    return juce::String (detectorPeak, 2);
}

float dopplerSemitones (float playbackRate)
{
    // A rate of 0.5 gives -12 st; the 0.05 floor keeps log2 finite.
    return 12.0f * std::log2 (std::max (playbackRate, 0.05f));
}

juce::String dopplerText (float playbackRate)
{
    const auto semitones = dopplerSemitones (playbackRate);
    return (semitones >= 0.0f ? "+" : "") + juce::String (semitones, 1) + " st";
}

juce::Colour dopplerColour (float playbackRate)
{
    return dopplerSemitones (playbackRate) < -0.05f ? theme::accentWarning : theme::accentOutput;
}
} // namespace velmora::wellReadout
