#include "ParameterLayout.h"

#include "ValueTexts.h"

namespace velmora
{
namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
using TextFunction = juce::String (*) (float, int);
using ParseFunction = float (*) (const juce::String&);

// Every parameter shares version hint 1: none has changed since hosts first
// saw them.
juce::ParameterID id (int index)
{
    return { parameterIDs[static_cast<size_t> (index)], 1 };
}

juce::NormalisableRange<float> linear (float start, float end, float interval)
{
    return { start, end, interval };
}

juce::NormalisableRange<float> skewed (float start, float end, float interval, float skew)
{
    return { start, end, interval, skew };
}

// Puts `centre` at the middle of the control's travel.
juce::NormalisableRange<float> centred (float start, float end, float interval, float centre)
{
    juce::NormalisableRange<float> range { start, end, interval };
    range.setSkewForCentre (centre);
    return range;
}

void addFloat (Layout& layout, int index, const char* name, juce::NormalisableRange<float> range,
               float defaultValue, TextFunction text, ParseFunction parse, const juce::String& label = {})
{
    auto attributes = juce::AudioParameterFloatAttributes();
    if (label.isNotEmpty())
        attributes = attributes.withLabel (label);

    // Without its own reading, the framework would take a typed "55 %" as 55
    // in plain units; each text needs the inverse of its own rule.
    attributes = attributes.withStringFromValueFunction (text).withValueFromStringFunction (parse);

    layout.add (std::make_unique<juce::AudioParameterFloat> (id (index), name, range, defaultValue, attributes));
}

void addBool (Layout& layout, int index, const char* name, bool defaultValue)
{
    layout.add (std::make_unique<juce::AudioParameterBool> (id (index), name, defaultValue));
}

void addChoice (Layout& layout, int index, const char* name, const juce::StringArray& choices, int defaultIndex)
{
    layout.add (std::make_unique<juce::AudioParameterChoice> (id (index), name, choices, defaultIndex));
}
} // namespace

Layout createParameterLayout()
{
    Layout layout;

    addFloat (layout, param::mass, "Mass", linear (0.0f, 1.0f, 0.001f), 0.55f, percentText, percentFromText);
    addFloat (layout, param::pull, "Pull", linear (0.0f, 1.0f, 0.001f), 0.5f, pullText, pullFromText);
    addFloat (layout, param::orbit, "Orbit", skewed (40.0f, 1200.0f, 1.0f, 0.45f), 280.0f,
              [] (float value, int maximumLength) { return millisecondsText (value, maximumLength); },
              plainNumberFromText);
    addFloat (layout, param::horizon, "Event Horizon", centred (60.0f, 20000.0f, 1.0f, 1500.0f), 1800.0f, horizonFreqText, frequencyFromText);
    addFloat (layout, param::mix, "Mix", linear (0.0f, 1.0f, 0.001f), 1.0f, percentText, percentFromText);
    addBool (layout, param::scEnable, "External Sidechain", false);
    addFloat (layout, param::elasticity, "Elasticity", linear (0.12f, 0.9f, 0.001f), 0.3f, twoDecimalsText, plainNumberFromText);
    addBool (layout, param::polarity, "Polarity Outfall", false);
    addFloat (layout, param::gravityWidth, "Gravity Width", linear (0.0f, 1.0f, 0.001f), 0.0f, percentText, percentFromText);
    addChoice (layout, param::horizonMode, "Horizon Mode", { "Low", "High", "Band" }, 0);
    addChoice (layout, param::horizonSlope, "Horizon Slope", { "12 dB", "24 dB" }, 0);
    addChoice (layout, param::detectMode, "Detect Mode", { "Hit", "Follow" }, 1);
    addChoice (layout, param::freqSource, "Freq Source", { "Manual", "Auto-Track" }, 1);
    addFloat (layout, param::triggerFreq, "Trigger Freq", centred (20.0f, 20000.0f, 1.0f, 800.0f), 55.0f, triggerFreqText, frequencyFromText);
    addFloat (layout, param::triggerWidth, "Trigger Width", linear (0.5f, 4.0f, 0.01f), 1.0f, qText, qFromText);
    addFloat (layout, param::followThresh, "Follow Threshold", linear (-70.0f, -10.0f, 0.5f), -50.0f, decibelText, plainNumberFromText);
    addFloat (layout, param::followRange, "Follow Range", linear (10.0f, 60.0f, 0.5f), 40.0f, decibelText, plainNumberFromText);
    addBool (layout, param::followRise, "Rise Only", true);
    addFloat (layout, param::followRelease, "Follow Release", skewed (10.0f, 200.0f, 1.0f, 0.6f), 40.0f, millisecondsText, plainNumberFromText);
    addChoice (layout, param::horizonSource, "Horizon Source", { "Manual", "Follow Freq" }, 1);
    addFloat (layout, param::trackThresh, "Track Threshold", linear (-80.0f, -30.0f, 0.5f), -60.0f, decibelText, plainNumberFromText);
    addFloat (layout, param::trackSpeed, "Track Speed", skewed (0.5f, 40.0f, 0.1f, 0.5f), 16.0f, octavesPerSecondText, plainNumberFromText);
    addFloat (layout, param::trackHold, "Track Hold", linear (0.0f, 500.0f, 1.0f), 50.0f, millisecondsText, plainNumberFromText);
    addBool (layout, param::scFallback, "SC Fallback", false);
    addChoice (layout, param::alignMode, "Phase Align", { "Off", "Quadrature", "Constructive", "Custom (advanced)" }, 0);
    addFloat (layout, param::alignPhase, "Align Phase", linear (-180.0f, 180.0f, 1.0f), 90.0f, degreesText, plainNumberFromText,
              juce::String::fromUTF8 ("\xc2\xb0"));
    addBool (layout, param::alignGuard, "Cancel Guard", true);
    addChoice (layout, param::alignAttack, "Align Attack", { "Smooth", "Balanced", "Punchy" }, 1);

    return layout;
}

} // namespace velmora
