#include "ParameterLayout.h"

#include "ParameterSnapshot.h"
#include "ValueTexts.h"

namespace velmora
{
namespace
{
// Every parameter shares version hint 1: none has changed since hosts first
// saw them.
juce::ParameterID parameterID (const ParameterInfo& p)
{
    return { p.id, 1 };
}

juce::NormalisableRange<float> normalisableRange (const ParameterRange& r)
{
    if (! r.skewedToCentre)
        return { r.start, r.end, r.interval, r.skew };

    juce::NormalisableRange<float> range { r.start, r.end, r.interval };
    range.setSkewForCentre (r.centre);
    return range;
}

/** Builds a parameter of the class that suits its default's type. */
struct MakeParameter
{
    const ParameterInfo& p;

    std::unique_ptr<juce::RangedAudioParameter> operator() (float defaultValue) const
    {
        const auto text = valueTextFunctions (p.text);
        auto attributes = juce::AudioParameterFloatAttributes();
        if (*p.unitLabel != '\0')
            attributes = attributes.withLabel (juce::String::fromUTF8 (p.unitLabel));

        // Without its own reading, the framework would take a typed "55 %" as
        // 55 in plain units; each text needs the inverse of its own rule.
        attributes = attributes.withStringFromValueFunction (text.toText).withValueFromStringFunction (text.fromText);

        return std::make_unique<juce::AudioParameterFloat> (parameterID (p), p.name, normalisableRange (p.range),
                                                            defaultValue, attributes);
    }

    std::unique_ptr<juce::RangedAudioParameter> operator() (std::int32_t defaultIndex) const
    {
        juce::StringArray names;
        for (int i = 0; i < p.numChoices; ++i)
            names.add (p.choices[static_cast<std::size_t> (i)]);
        return std::make_unique<juce::AudioParameterChoice> (parameterID (p), p.name, names, defaultIndex);
    }

    std::unique_ptr<juce::RangedAudioParameter> operator() (bool defaultValue) const
    {
        return std::make_unique<juce::AudioParameterBool> (parameterID (p), p.name, defaultValue);
    }
};
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    const ParameterSnapshot defaults;

    for (const auto& p : parameterTable)
        layout.add (visitField (p, MakeParameter { p }, defaults));

    return layout;
}

} // namespace velmora
