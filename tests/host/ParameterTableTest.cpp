// The 28 parameters (plus the framework's Bypass) as a host sees them:
// order, host numbers, names, defaults, ranges through their value texts.
#include "PluginUnderTest.h"

#include "host/ParameterLookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velmora::hosttest
{
namespace
{
    // Continuous entries leave steps empty and give start and end texts. Switches and choices set
    // both texts to null and list every step instead. The tests branch on steps.empty().
    struct ParameterCase
    {
        const char* id;
        const char* name;
        const char* defaultText;
        const char* minText;  // continuous: text at the range start
        const char* maxText;  // continuous: text at the range end
        std::vector<const char*> steps; // switches and choices: the text of every step
    };

    // Expected label of alignPhase; the same two-byte UTF-8 suffix appears in its value texts in
    // the table.
    const juce::String degrees = juce::String::fromUTF8 ("\xc2\xb0");

    // Host order. The texts follow the value-text rules for start, end and default.
    const std::vector<ParameterCase> parameterTable {
        { "mass", "Mass", "55 %", "0 %", "100 %", {} },
        { "pull", "Pull", "7.5 ms", "0.0 ms", "15.0 ms", {} },
        { "orbit", "Orbit", "280 ms", "40 ms", "1200 ms", {} },
        { "horizon", "Event Horizon", "1.8 kHz", "60 Hz", "20.0 kHz", {} },
        { "mix", "Mix", "100 %", "0 %", "100 %", {} },
        { "scEnable", "External Sidechain", "Off", nullptr, nullptr, { "Off", "On" } },
        { "elasticity", "Elasticity", "0.30", "0.12", "0.90", {} },
        { "polarity", "Polarity Outfall", "Off", nullptr, nullptr, { "Off", "On" } },
        { "gravityWidth", "Gravity Width", "0 %", "0 %", "100 %", {} },
        { "horizonMode", "Horizon Mode", "Low", nullptr, nullptr, { "Low", "High", "Band" } },
        { "horizonSlope", "Horizon Slope", "12 dB", nullptr, nullptr, { "12 dB", "24 dB" } },
        { "detectMode", "Detect Mode", "Follow", nullptr, nullptr, { "Hit", "Follow" } },
        { "freqSource", "Freq Source", "Auto-Track", nullptr, nullptr, { "Manual", "Auto-Track" } },
        { "triggerFreq", "Trigger Freq", "55 Hz", "20 Hz", "20.00 kHz", {} },
        { "triggerWidth", "Trigger Width", "Q 1.00", "Q 0.50", "Q 4.00", {} },
        { "followThresh", "Follow Threshold", "-50 dB", "-70 dB", "-10 dB", {} },
        { "followRange", "Follow Range", "40 dB", "10 dB", "60 dB", {} },
        { "followRise", "Rise Only", "On", nullptr, nullptr, { "Off", "On" } },
        { "followRelease", "Follow Release", "40 ms", "10 ms", "200 ms", {} },
        { "horizonSource", "Horizon Source", "Follow Freq", nullptr, nullptr, { "Manual", "Follow Freq" } },
        { "trackThresh", "Track Threshold", "-60 dB", "-80 dB", "-30 dB", {} },
        { "trackSpeed", "Track Speed", "16.0 oct/s", "0.5 oct/s", "40.0 oct/s", {} },
        { "trackHold", "Track Hold", "50 ms", "0 ms", "500 ms", {} },
        { "scFallback", "SC Fallback", "Off", nullptr, nullptr, { "Off", "On" } },
        { "alignMode", "Phase Align", "Off", nullptr, nullptr, { "Off", "Quadrature", "Constructive", "Custom (advanced)" } },
        { "alignPhase", "Align Phase", "90\xc2\xb0", "-180\xc2\xb0", "180\xc2\xb0", {} },
        { "alignGuard", "Cancel Guard", "On", nullptr, nullptr, { "Off", "On" } },
        { "alignAttack", "Align Attack", "Balanced", nullptr, nullptr, { "Smooth", "Balanced", "Punchy" } },
    };

    // A maximum length of 1024 keeps any truncation of the text out of the comparisons.
    juce::String text (const juce::AudioProcessorParameter& p, float normalised)
    {
        return p.getText (normalised, 1024);
    }

    // The text a host shows after typing the plain number into the parameter.
    juce::String textForPlain (const juce::AudioProcessorParameter& p, double plain)
    {
        return text (p, host::normalisedForPlain (p, plain));
    }

    // Spreads the steps evenly over 0 to 1. With 3 steps, step 1 maps to 0.5; with 2 steps, the
    // steps map to 0 and 1. It is only called after the step count has been checked against a
    // table list of at least two entries.
    float normalisedStep (const juce::AudioProcessorParameter& p, int step)
    {
        return (float) step / (float) (p.getNumSteps() - 1);
    }
} // namespace

// Each test gets its own freshly loaded instance. A fatal failure in SetUp stops the test body
// from running.
class ParameterTable : public testing::Test
{
protected:
    void SetUp() override
    {
        plugin = loadFreshInstance();
        ASSERT_NE (plugin, nullptr);
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_F (ParameterTable, HostSeesTheParametersInOrderThenBypass)
{
    const auto& parameters = plugin->getParameters();
    // 28 parameters in table order, then Bypass as the last one.
    ASSERT_EQ (parameters.size(), (int) parameterTable.size() + 1);

    for (size_t i = 0; i < parameterTable.size(); ++i)
    {
        const auto& expected = parameterTable[i];
        // The cast to HostedAudioProcessorParameter is needed to read the host ID.
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters[(int) i]);
        ASSERT_NE (hosted, nullptr);

        // Automation in saved projects is keyed on this number.
        EXPECT_EQ (hosted->getParameterID(), juce::String (host::hostParameterNumber (expected.id))) << expected.id;
        EXPECT_EQ (hosted->getName (1024), expected.name) << expected.id;
        EXPECT_TRUE (hosted->isAutomatable()) << expected.id;
    }

    auto* bypass = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters.getLast());
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass->getName (1024), "Bypass");
    EXPECT_EQ (bypass->getParameterID(), juce::String (0x62797073u)); // 'byps'
    EXPECT_EQ (bypass->getDefaultValue(), 0.0f);
    // The Bypass parameter reported by the plug-in must be this same object, not a second one.
    EXPECT_EQ (plugin->getBypassParameter(), bypass);
}

TEST_F (ParameterTable, DefaultsAndRangesShowTheirTexts)
{
    for (const auto& expected : parameterTable)
    {
        SCOPED_TRACE (expected.id);
        auto& p = parameter (*plugin, expected.id);

        EXPECT_EQ (text (p, p.getDefaultValue()), juce::String::fromUTF8 (expected.defaultText));
        // A fresh instance must already sit at each default, so the current value shows the
        // default text.
        EXPECT_EQ (text (p, p.getValue()), juce::String::fromUTF8 (expected.defaultText));

        if (expected.steps.empty())
        {
            EXPECT_FALSE (p.isDiscrete());
            EXPECT_EQ (text (p, 0.0f), juce::String::fromUTF8 (expected.minText));
            EXPECT_EQ (text (p, 1.0f), juce::String::fromUTF8 (expected.maxText));
            continue;
        }

        // The host's step count must equal the number of step texts in the table.
        ASSERT_EQ (p.getNumSteps(), (int) expected.steps.size());

        for (int step = 0; step < (int) expected.steps.size(); ++step)
            EXPECT_EQ (text (p, normalisedStep (p, step)), expected.steps[(size_t) step]);
    }

    EXPECT_EQ (parameter (*plugin, "alignPhase").getLabel(), degrees);
    // Units such as % live in the value text, so mass has an empty label; only alignPhase carries
    // its unit as a label.
    EXPECT_EQ (parameter (*plugin, "mass").getLabel(), "");
}

TEST_F (ParameterTable, ValueTextsFollowTheirRules)
{
    struct TextCase
    {
        const char* id;
        double plain;
        const char* text;
    };

    // Whole numbers round halves to the even neighbour; the kHz switch sits at 1000.
    const TextCase cases[] {
        { "mass", 0.125, "12 %" },
        { "pull", 1.0, "15.0 ms" },
        { "horizon", 999.0, "999 Hz" },
        { "horizon", 1000.0, "1.0 kHz" },
        { "horizon", 20000.0, "20.0 kHz" },
        { "triggerFreq", 1234.0, "1.23 kHz" },
        { "triggerFreq", 1000.0, "1.00 kHz" },
        { "triggerWidth", 0.5, "Q 0.50" },
        { "followThresh", -49.5, "-50 dB" },
        { "followRange", 40.5, "40 dB" },
        { "trackSpeed", 0.5, "0.5 oct/s" },
        { "alignPhase", -180.0, "-180\xc2\xb0" },
        { "elasticity", 0.3, "0.30" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (textForPlain (parameter (*plugin, c.id), c.plain), juce::String::fromUTF8 (c.text)) << c.id << " " << c.plain;
}

TEST_F (ParameterTable, SkewedRangesPutTheirCentreHalfWay)
{
    EXPECT_EQ (text (parameter (*plugin, "horizon"), 0.5f), "1.5 kHz");
    EXPECT_EQ (text (parameter (*plugin, "triggerFreq"), 0.5f), "800 Hz");

    // Fixed skews: plain = start + (end - start) * x^(1 / skew), put on the interval grid.
    struct SkewCase
    {
        const char* id;
        double start, end, interval, skew;
        const char* unit;
        int decimals;
    };

    // Worked for orbit: 0.5^(1/0.45) is about 0.2143, and 40 + 1160 x 0.2143 is about 288.6, which
    // snaps to 289 on the 1 ms grid, giving "289 ms".
    const SkewCase cases[] {
        { "orbit", 40.0, 1200.0, 1.0, 0.45, " ms", 0 },
        { "followRelease", 10.0, 200.0, 1.0, 0.6, " ms", 0 },
        { "trackSpeed", 0.5, 40.0, 0.1, 0.5, " oct/s", 1 },
    };

    for (const auto& c : cases)
    {
        const auto unsnapped = c.start + (c.end - c.start) * std::pow (0.5, 1.0 / c.skew);
        const auto plain = c.start + std::round ((unsnapped - c.start) / c.interval) * c.interval;
        const auto expected = (c.decimals == 0 ? juce::String (juce::roundToInt (plain)) : juce::String (plain, c.decimals)) + c.unit;
        EXPECT_EQ (text (parameter (*plugin, c.id), 0.5f), expected) << c.id;
    }
}

TEST_F (ParameterTable, ShownTextsReadBackToTheSameValue)
{
    // Hosts hand typed text to the plug-in as it is, so every text it shows
    // must read back to the value that shows it.
    for (const auto& expected : parameterTable)
    {
        auto& p = parameter (*plugin, expected.id);

        if (expected.steps.empty())
        {
            // Samples 21 points from 0 to 1 in steps of 0.05, both ends included.
            for (int i = 0; i <= 20; ++i)
            {
                const auto shown = text (p, (float) i / 20.0f);
                EXPECT_EQ (text (p, p.getValueForText (shown)), shown) << expected.id;
            }
            continue;
        }

        for (const auto* stepText : expected.steps)
            EXPECT_EQ (text (p, p.getValueForText (stepText)), stepText) << expected.id;
    }
}

TEST_F (ParameterTable, TypedNumbersMeanTheUnitShown)
{
    struct TypedCase
    {
        const char* id;
        const char* typed;
        const char* shown;
    };

    // A bare number is read in the unit shown: "1800" and "1.8k" both give 1.8 kHz, and "2" for
    // triggerWidth gives Q 2.00.
    const TypedCase cases[] {
        { "mass", "55", "55 %" },
        { "pull", "7.5", "7.5 ms" },
        { "horizon", "1.8k", "1.8 kHz" },
        { "horizon", "1800", "1.8 kHz" },
        { "triggerFreq", "1.23 kHz", "1.23 kHz" },
        { "triggerWidth", "2", "Q 2.00" },
    };

    for (const auto& c : cases)
    {
        auto& p = parameter (*plugin, c.id);
        EXPECT_EQ (text (p, p.getValueForText (c.typed)), c.shown) << c.id << " " << c.typed;
    }
}
} // namespace velmora::hosttest
