#pragma once

#include <juce_graphics/juce_graphics.h>

// The gravity well's texts, apart from the drawing so they can be checked
// on their own.
namespace velmora::wellReadout
{
/** As the Trigger Freq knob shows a frequency: "1.80 kHz" from 1000 Hz up,
    else whole hertz: "999.6" reads "1000 Hz". */
juce::String frequencyText (float hz);

/** "HORIZON  LOW  12 dB": the mode clamped to Low, High, Band; any slope
    other than 0 reads 24 dB. */
juce::String horizonTitle (int mode, int slope);

/** The running detector peak with two decimals, not clamped. */
juce::String massText (float detectorPeak);

/** The pitch shift of a playback rate in semitones, rates below 0.05
    counting as 0.05. */
float dopplerSemitones (float playbackRate);

/** "+0.0 st", "-12.0 st": a plus sign from 0 up, one decimal. */
juce::String dopplerText (float playbackRate);

/** Warning colour once the band is bent down by more than 0.05 semitones. */
juce::Colour dopplerColour (float playbackRate);
} // namespace velmora::wellReadout
