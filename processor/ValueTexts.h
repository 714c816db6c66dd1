#pragma once

#include "ParameterInfo.h"

#include <juce_core/juce_core.h>

namespace velmora
{

// Value-to-text functions of the float parameters. Each has the shape of the
// framework's string-from-value function; the length limit is ignored so the
// host always gets the whole text.

juce::String percentText (float value, int maximumLength);           // "55 %"
juce::String pullText (float value, int maximumLength);              // "7.5 ms" (0..1 reads 0..15 ms)
juce::String millisecondsText (float value, int maximumLength);      // "280 ms"
juce::String horizonFreqText (float value, int maximumLength);       // "999 Hz", "1.8 kHz"
juce::String triggerFreqText (float value, int maximumLength);       // "55 Hz", "1.23 kHz"
juce::String twoDecimalsText (float value, int maximumLength);       // "0.30"
juce::String qText (float value, int maximumLength);                 // "Q 1.00"
juce::String decibelText (float value, int maximumLength);           // "-50 dB"
juce::String octavesPerSecondText (float value, int maximumLength);  // "16.0 oct/s"
juce::String degreesText (float value, int maximumLength);           // "90°"

// Text-to-value functions, one per kind of text above. Each reads back the
// text the plug-in shows, and a bare number typed by a user means the unit
// shown. Text without a leading number reads as 0 in that unit, as the
// framework's own reading does; the parameter's range then clamps the result.

float plainNumberFromText (const juce::String& text);  // "280 ms", "-50 dB", "90°", "0.30", "16.0 oct/s"
float percentFromText (const juce::String& text);      // "55 %", "55" -> 0.55
float pullFromText (const juce::String& text);         // "7.5 ms", "7.5" -> 0.5
float frequencyFromText (const juce::String& text);    // "1.8 kHz", "1.8k" -> 1800; "1800 Hz", "1800" -> 1800
float qFromText (const juce::String& text);            // "Q 2.00", "2" -> 2

/** A float parameter's pair of rules, in the shapes the framework takes. */
struct ValueTextFunctions
{
    juce::String (*toText) (float value, int maximumLength);
    float (*fromText) (const juce::String& text);
};

ValueTextFunctions valueTextFunctions (ValueText text);

} // namespace velmora
