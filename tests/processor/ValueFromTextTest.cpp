// Typed texts, as a host or a user enters them, read back in the unit the
// parameter shows.
#include "ProcessorFixture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace
{
juce::RangedAudioParameter& parameter (VelmoraAudioProcessor& processor, const char* id)
{
    auto* result = processor.parameters.getParameter (id);
    if (result == nullptr)
        throw std::runtime_error (std::string ("no parameter ") + id);
    return *result;
}

// The plain value a parameter takes when the text is typed into it.
float plainForText (juce::RangedAudioParameter& p, const juce::String& text)
{
    return p.convertFrom0to1 (p.getValueForText (text));
}

struct TypedCase
{
    const char* id;
    const char* text;
    float expectedPlain;
};

TEST (ValueFromText, TypedTextsMeanTheUnitShown)
{
    const TypedCase cases[] {
        // The texts the plug-in shows.
        { "mass", "55 %", 0.55f },
        { "mix", "100 %", 1.0f },
        { "gravityWidth", "0 %", 0.0f },
        { "mass", "12 %", 0.12f },
        { "pull", "7.5 ms", 0.5f },
        { "pull", "15.0 ms", 1.0f },
        { "pull", "0.0 ms", 0.0f },
        { "orbit", "280 ms", 280.0f },
        { "followRelease", "40 ms", 40.0f },
        { "trackHold", "0 ms", 0.0f },
        { "horizon", "1.8 kHz", 1800.0f },
        { "horizon", "999 Hz", 999.0f },
        { "horizon", "1.0 kHz", 1000.0f },
        { "horizon", "20.0 kHz", 20000.0f },
        { "horizon", "60 Hz", 60.0f },
        { "triggerFreq", "55 Hz", 55.0f },
        { "triggerFreq", "1.00 kHz", 1000.0f },
        { "triggerFreq", "1.23 kHz", 1230.0f },
        { "triggerFreq", "20.00 kHz", 20000.0f },
        { "elasticity", "0.30", 0.3f },
        { "triggerWidth", "Q 1.00", 1.0f },
        { "triggerWidth", "Q 0.50", 0.5f },
        { "followThresh", "-50 dB", -50.0f },
        { "trackThresh", "-80 dB", -80.0f },
        { "followRange", "40 dB", 40.0f },
        { "trackSpeed", "16.0 oct/s", 16.0f },
        { "trackSpeed", "0.5 oct/s", 0.5f },
        { "alignPhase", "90\xc2\xb0", 90.0f },
        { "alignPhase", "-180\xc2\xb0", -180.0f },

        // What users type: bare numbers in the unit shown, shortened units.
        { "mass", "55", 0.55f },
        { "pull", "7.5", 0.5f },
        { "pull", "3ms", 0.2f },
        { "horizon", "1.8k", 1800.0f },
        { "horizon", "1.8khz", 1800.0f },
        { "horizon", "1800", 1800.0f },
        { "horizon", "1800 Hz", 1800.0f },
        { "triggerFreq", " 2.5 KHZ", 2500.0f },
        { "triggerWidth", "Q 2", 2.0f },
        { "triggerWidth", "2", 2.0f },
        { "triggerWidth", "q3.5", 3.5f },
        { "followThresh", "-50", -50.0f },
        { "alignPhase", "90", 90.0f },

        // Out of range: the range clamps.
        { "mass", "150 %", 1.0f },
        { "horizon", "30 kHz", 20000.0f },
        { "triggerWidth", "Q 10", 4.0f },
        { "mass", "1e99999999999 %", 1.0f },
        { "horizon", "-1e99999999999 Hz", 60.0f },
        { "triggerWidth", "Q 1e-99999999999", 0.5f },

        // No number: 0 in the unit shown, then clamped.
        { "mass", "loud", 0.0f },
        { "horizon", "kHz", 60.0f },
        { "triggerWidth", "Q", 0.5f },
        { "alignPhase", "", 0.0f },
        { "mass", "nan", 0.0f },
        { "pull", "nan ms", 0.0f },
    };

    VelmoraAudioProcessor processor;
    for (const auto& c : cases)
    {
        const auto typed = juce::String::fromUTF8 (c.text);
        const auto plain = plainForText (parameter (processor, c.id), typed);
        EXPECT_NEAR (plain, c.expectedPlain, 1.0e-5f * std::max (1.0f, std::abs (c.expectedPlain)))
            << c.id << " \"" << typed << "\"";
    }
}

// The smallest step each text shows, in plain units, below and from 1000.
struct Resolution
{
    const char* id;
    float step;
    float stepFromThousand;
};

TEST (ValueFromText, EveryShownTextReadsBackWithinItsResolution)
{
    const Resolution resolutions[] {
        { "mass", 0.01f, 0.01f },            // whole percent
        { "pull", 0.1f / 15.0f, 0.1f / 15.0f }, // tenth of a millisecond over 15 ms
        { "orbit", 1.0f, 1.0f },
        { "horizon", 1.0f, 100.0f },         // whole Hz, then kHz with 1 decimal
        { "mix", 0.01f, 0.01f },
        { "elasticity", 0.01f, 0.01f },
        { "gravityWidth", 0.01f, 0.01f },
        { "triggerFreq", 1.0f, 10.0f },      // whole Hz, then kHz with 2 decimals
        { "triggerWidth", 0.01f, 0.01f },
        { "followThresh", 1.0f, 1.0f },
        { "followRange", 1.0f, 1.0f },
        { "followRelease", 1.0f, 1.0f },
        { "trackThresh", 1.0f, 1.0f },
        { "trackSpeed", 0.1f, 0.1f },
        { "trackHold", 1.0f, 1.0f },
        { "alignPhase", 1.0f, 1.0f },
    };

    VelmoraAudioProcessor processor;
    for (const auto& r : resolutions)
    {
        auto& p = parameter (processor, r.id);
        constexpr int points = 200;

        for (int i = 0; i <= points; ++i)
        {
            const auto normalised = static_cast<float> (i) / points;
            const auto plain = p.convertFrom0to1 (normalised);
            const auto shown = p.getText (normalised, 1024);

            // Display rounding moves the value by up to half a shown step; the
            // parameter's snap to its interval by up to half an interval more.
            const auto step = plain >= 1000.0f ? r.stepFromThousand : r.step;
            const auto tolerance = 0.5f * step + 0.5f * p.getNormalisableRange().interval + 1.0e-5f * std::abs (plain);

            EXPECT_NEAR (plainForText (p, shown), plain, tolerance) << r.id << " \"" << shown << "\"";
        }
    }
}
} // namespace
