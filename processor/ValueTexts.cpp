#include "ValueTexts.h"

namespace velmora
{
namespace
{
// Nearest integer with halves to the even neighbour, so 12.5 shows as 12.
juce::String wholeNumber (float value)
{
    return juce::String (juce::roundToInt (static_cast<double> (value)));
}

juce::String fixedDecimals (float value, int decimals)
{
    return juce::String (static_cast<double> (value), decimals);
}

// Frequencies switch to kHz on the unrounded value, so 999.6 stays in Hz.
juce::String frequencyText (float value, int kiloDecimals)
{
    if (value >= 1000.0f)
        return fixedDecimals (value / 1000.0f, kiloDecimals) + " kHz";
    return wholeNumber (value) + " Hz";
}
} // namespace

juce::String percentText (float value, int)
{
    return wholeNumber (value * 100.0f) + " %";
}

juce::String pullText (float value, int)
{
    return fixedDecimals (value * 15.0f, 1) + " ms";
}

juce::String millisecondsText (float value, int)
{
    return wholeNumber (value) + " ms";
}

juce::String horizonFreqText (float value, int)
{
    return frequencyText (value, 1);
}

juce::String triggerFreqText (float value, int)
{
    return frequencyText (value, 2);
}

juce::String twoDecimalsText (float value, int)
{
    return fixedDecimals (value, 2);
}

juce::String qText (float value, int)
{
    return "Q " + fixedDecimals (value, 2);
}

juce::String decibelText (float value, int)
{
    return wholeNumber (value) + " dB";
}

juce::String octavesPerSecondText (float value, int)
{
    return fixedDecimals (value, 1) + " oct/s";
}

juce::String degreesText (float value, int)
{
    return wholeNumber (value) + juce::String::fromUTF8 ("\xc2\xb0");
}

} // namespace velmora
