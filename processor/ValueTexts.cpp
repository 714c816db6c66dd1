/*
 * Supplies the display and parsing rule pairs for the float parameters: each text is formatted
 * from the plain value, and each reader takes the leading number, maps NaN to 0 and divides out
 * the same unit factor the formatter multiplied in. valueTextFunctions picks the pair for a
 * ValueText kind and returns null pointers for none, so those parameters keep the framework's own
 * texts.
 */
#include "ValueTexts.h"

#include "NumberText.h"

#include <cmath>

namespace velmora
{
namespace
{
// Factors from plain values to shown units, fixed at compile time so each formatter multiplies by
// a float constant.
constexpr float percentScale = static_cast<float> (shownUnitsPerPlainUnit (ValueText::percent));
constexpr float pullScale = static_cast<float> (shownUnitsPerPlainUnit (ValueText::pull));

// Nearest integer with halves to the even neighbour, so 12.5 shows as 12.
juce::String wholeNumber (float value)
{
    return juce::String (juce::roundToInt (static_cast<double> (value)));
}

juce::String fixedDecimals (float value, int decimals)
{
    // Prints exactly the given number of decimals, so 0.3 with 2 shows as "0.30".
    return juce::String (static_cast<double> (value), decimals);
}

// Frequencies switch to kHz on the unrounded value, so 999.6 stays in Hz.
juce::String frequencyText (float value, int kiloDecimals)
{
    if (value >= 1000.0f)
        return fixedDecimals (value / 1000.0f, kiloDecimals) + " kHz";
    return wholeNumber (value) + " Hz";
}

// A typed "nan" would otherwise reach the parameter as a position that is
// no position at all.
double typedNumber (const char* first, const char* last, const char** end = nullptr)
{
    // When end is given, it receives where the number stopped, which frequencyFromText uses to
    // find the unit.
    const auto number = readLeadingNumber (first, last, end);
    return std::isnan (number) ? 0.0 : number;
}

double leadingNumber (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    return typedNumber (utf8.data(), utf8.data() + utf8.size());
}

// Skips only spaces and tabs; any other character ends the skip.
const char* skipWhiteSpace (const char* p, const char* last)
{
    while (p != last && (*p == ' ' || *p == '\t'))
        ++p;
    return p;
}
} // namespace

juce::String percentText (float value, int)
{
    // 0.55 times the percent factor gives 55, shown as "55 %".
    return wholeNumber (value * percentScale) + " %";
}

juce::String pullText (float value, int)
{
    // Pull keeps one decimal, so 0.5 shows as "7.5 ms".
    return fixedDecimals (value * pullScale, 1) + " ms";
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
    return wholeNumber (value) + juce::String::fromUTF8 (degreeSign);
}

float plainNumberFromText (const juce::String& text)
{
    return static_cast<float> (leadingNumber (text));
}

float percentFromText (const juce::String& text)
{
    // Divides by the same factor percentText multiplies by, so "55 %" reads back as 0.55.
    return static_cast<float> (leadingNumber (text) / shownUnitsPerPlainUnit (ValueText::percent));
}

float pullFromText (const juce::String& text)
{
    return static_cast<float> (leadingNumber (text) / shownUnitsPerPlainUnit (ValueText::pull));
}

// Any unit starting with k ("kHz", "k") scales by 1000; anything else is Hz.
float frequencyFromText (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    const char* const last = utf8.data() + utf8.size();
    const char* unit = nullptr;
    auto number = typedNumber (utf8.data(), last, &unit);

    unit = skipWhiteSpace (unit, last);
    // Only the first character after the number and blanks is checked: "1.8 kHz" and "1.8k" give
    // 1800, while "1800 Hz" stays 1800.
    if (unit != last && (*unit == 'k' || *unit == 'K'))
        number *= 1000.0;

    return static_cast<float> (number);
}

// The shown text starts with "Q "; users may type the number alone.
float qFromText (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    const char* const last = utf8.data() + utf8.size();
    const char* p = skipWhiteSpace (utf8.data(), last);
    // At most one Q or q is stepped over before the number is read, so "Q 2.00" and "2" both give
    // 2.
    if (p != last && (*p == 'Q' || *p == 'q'))
        ++p;

    return static_cast<float> (typedNumber (p, last));
}

ValueTextFunctions valueTextFunctions (ValueText text)
{
    switch (text)
    {
        case ValueText::percent:          return { percentText, percentFromText };
        case ValueText::pull:             return { pullText, pullFromText };
        case ValueText::milliseconds:     return { millisecondsText, plainNumberFromText };
        case ValueText::horizonFrequency: return { horizonFreqText, frequencyFromText };
        case ValueText::triggerFrequency: return { triggerFreqText, frequencyFromText };
        case ValueText::twoDecimals:      return { twoDecimalsText, plainNumberFromText };
        case ValueText::q:                return { qText, qFromText };
        case ValueText::decibels:         return { decibelText, plainNumberFromText };
        case ValueText::octavesPerSecond: return { octavesPerSecondText, plainNumberFromText };
        case ValueText::degrees:          return { degreesText, plainNumberFromText };
        case ValueText::none:             break;
    }
    // Choices and switches keep the framework's own texts.
    return { nullptr, nullptr };
}

} // namespace velmora
